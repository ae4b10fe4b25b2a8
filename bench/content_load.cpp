// Content loading costs: a generated scene file of 2,000 objects (goal: at most 50 ms), and a five-node
// template instantiated and destroyed again (goal: at most 5 us).
#include "engine/content/Content_Library.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Carries one field each of a number, a vector, a string and an object reference, so loading an
// object with it exercises four kinds of field value.
class Spin : public Engine::Component {
public:
    float Speed = 0.0f;
    glm::vec3 Axis{0.0f, 1.0f, 0.0f};
    std::string Label;
    // Written in the JSON as a slash-separated path: the template names its grandchild as
    // "Arm/Hand", while the generated scene starts the path at the group's root object.
    Engine::Ref<Engine::Scene_Object> Target;
    static void Declare_Fields(Engine::Field_Table<Spin>& table) {
        table.Add("Speed", &Spin::Speed)
            .Add("Axis", &Spin::Axis)
            .Add("Label", &Spin::Label)
            .Add("Target", &Spin::Target);
    }
};

class Tag_Id : public Engine::Component {
public:
    int Id = 0;
    static void Declare_Fields(Engine::Field_Table<Tag_Id>& table) { table.Add("Id", &Tag_Id::Id); }
};

// A content root in a temporary folder with the generated files.
struct Bench_Content {
    std::filesystem::path Root;
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Content_Library* Library = nullptr;

    // Writes both files and registers both component types before the library is installed on the
    // folder; 400 groups of 5 give the 2,000 objects.
    Bench_Content() {
        // The process id keeps benchmark processes running at the same time out of each other's
        // folders; within one process the fixtures reuse the same path one after another.
        Root =
            std::filesystem::temp_directory_path() / ("frosting-bench-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root / "scenes");
        std::filesystem::create_directories(Root / "templates");
        Write("scenes/Generated.json", Generated_Scene(400, 5));
        Write("templates/Five.json", R"({"name": "Five", "position": [0, 1, 0], "components": [
            {"type": "Spin", "fields": {"Speed": 2, "Axis": [0, 0, 1], "Target": "Arm/Hand"}}],
          "children": [
            {"name": "Arm", "rotation": [0, 0, 45], "children": [
              {"name": "Hand", "components": [{"type": "Tag_Id", "fields": {"Id": 3}}]}]},
            {"name": "Leg", "children": [{"name": "Foot", "components": [{"type": "Tag_Id", "fields": {"Id": 4}}]}]}]})");
        Engine::Log_Set_Console(false);
        Runtime.Get_Types().Register<Spin>("Spin");
        Runtime.Get_Types().Register<Tag_Id>("Tag_Id", 5);
        Library = &Engine::Install_Content(Runtime, Root);
    }
    // Runs while the runtime and library members are still alive, and takes the error code
    // overload so that a failed removal cannot throw out of the destructor.
    ~Bench_Content() {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next step. A failed open raises nothing here.
        std::ofstream(Root / relative, std::ios::binary) << text;
    }

    // groups x size objects: each group a root with a chain of children, a component on every object
    // and a reference to the group's last object.
    static std::string Generated_Scene(int groups, int size) {
        // Needs a size of at least 1. For size 5 the first group's target becomes
        // "Group_0/Part_1/Part_2/Part_3/Part_4"; for size 1 it is the root itself.
        std::string text = "{\"objects\": [\n";
        for (int g = 0; g < groups; ++g) {
            const std::string root = "Group_" + std::to_string(g);
            std::string target = root;
            for (int level = 1; level < size; ++level)
                target += "/Part_" + std::to_string(level);
            std::string object;
            // Builds the chain from the deepest object outwards, because each parent's text has to
            // enclose its finished child.
            for (int level = size - 1; level >= 0; --level) {
                const std::string name = level == 0 ? root : "Part_" + std::to_string(level);
                std::string components =
                    level == 0
                        ? R"({"type": "Spin", "fields": {"Speed": 1.5, "Axis": [0, 1, 0], "Label": "group", "Target": ")" +
                              target + "\"}}"
                        : R"({"type": "Tag_Id", "fields": {"Id": )" + std::to_string(level) + "}}";
                std::string next = "{\"name\": \"" + name +
                                   "\", \"tag\": \"Bench\", \"layer\": " + std::to_string(level) +
                                   ", \"position\": [1, 2, 3], \"rotation\": [0, 30, 0], \"components\": [" +
                                   components + "]";
                // Empty only on the first pass, so the deepest object gets no children entry.
                if (!object.empty()) next += ", \"children\": [" + object + "]";
                object = next + "}";
            }
            // JSON allows no comma after the last element.
            text += object + (g + 1 < groups ? ",\n" : "\n");
        }
        return text + "]}\n";
    }
};

// Times building an empty scene and loading the file into it; counting and tearing down happen
// while the clock is paused.
void Load_Generated_Scene(benchmark::State& state) {
    Bench_Content content;
    std::size_t objects = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<Engine::Scene>(content.Runtime, "Generated");
        if (!content.Library->Load_Scene(*scene, "Generated")) {
            state.SkipWithError("the generated scene did not load");
            break;
        }
        state.PauseTiming();
        // Starts again for each scene, so the counter reports one scene's objects and not the sum
        // over iterations.
        objects = 0;
        for (const auto& root : scene->Get_Root_Objects())
            root->Walk([&](Engine::Scene_Object&) { ++objects; });
        // Destroyed here, before timing resumes; left to the end of the loop body, the teardown
        // would be timed too.
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(Load_Generated_Scene)->Unit(benchmark::kMillisecond);

void Instantiate_And_Destroy_Five_Node_Template(benchmark::State& state) {
    Bench_Content content;
    Engine::Scene& scene = content.Runtime.Get_Scenes().Create_Scene("Live");
    Engine::Scene_Object* parent = scene.Create_Object("Parent");
    // Fetched once before the loop, so the iterations time only instantiation and destruction, not
    // the fetch.
    std::shared_ptr<Engine::Template> five = content.Library->Get_Template("Five");
    if (!five) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        Engine::Scene_Object* made = five->Instantiate(*parent);
        made->Destroy();
        // No frame runs in this loop, so the flush is called by hand and its cost counts in every
        // iteration.
        content.Runtime.Flush_Destroyed();
    }
}
BENCHMARK(Instantiate_And_Destroy_Five_Node_Template)->Unit(benchmark::kMicrosecond);

} // namespace

// Opening the home screen's gallery with 100 saved photos (1080 x 1920, as the photo booth writes them):
// listing the folder, making the 100 cells from the shipped template and bringing in every thumbnail as
// a texture, until the last one is shown. Warm: the thumbnails are in the cache (every open after the
// first); cold: none is (the first open after 100 new photos), so each photo is decoded and scaled.
// Process CPU time covers the gallery's worker threads. Show_Gallery_Main_Thread is the part the tap's
// frame pays.
#include "engine/content/Content_Library.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Cpu_Image.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_System.h"
#include "game/app/Game_Types.h"
#include "game/ui/Photo_Gallery.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int Photo_Count = 100;

// A picture with the broad gradients and soft shapes of a rendered cake, so it compresses like one.
Engine::Cpu_Image Cake_Picture(int seed) {
    const int width = 1080, height = 1920;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* t = texels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const float dx = static_cast<float>(x - 540) / 420.0f,
                        dy = static_cast<float>(y - 900 - seed) / 260.0f;
            const bool cake = dx * dx + dy * dy < 1.0f;
            const float shade = 0.5f + 0.5f * std::sin(static_cast<float>(x + seed * 7) * 0.013f) *
                                           std::cos(static_cast<float>(y) * 0.009f);
            t[0] = static_cast<std::uint8_t>(cake ? 230 + 20 * shade : 250 - 40 * shade);
            t[1] = static_cast<std::uint8_t>(cake ? 120 + 60 * shade : 230 - 30 * shade);
            t[2] = static_cast<std::uint8_t>(cake ? 160 + 40 * shade : 220 - 10 * shade);
            t[3] = 255;
        }
    return Engine::Cpu_Image(width, height, std::move(texels), 1);
}

struct Gallery_Bench {
    fs::path Folder;
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Frosting::Photo_Gallery* Gallery = nullptr;

    Gallery_Bench() {
        Folder = fs::temp_directory_path() / "frosting_bench_gallery";
        if (!fs::exists(Folder / "photos" / "Cake_099.png")) {
            fs::create_directories(Folder / "photos");
            for (int i = 0; i < Photo_Count; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "Cake_%03d.png", i);
                Cake_Picture(i).Write_Png(Folder / "photos" / name);
            }
        }
        Engine::Install_Ui(Runtime, Engine::Ui_Options{.Screen_Size = {1080.0f, 1920.0f}});
        Engine::Content_Library& content =
            Engine::Install_Content(Runtime, fs::path(FROSTING_SOURCE_DIR) / "content");
        Engine::Register_Render_Types(Runtime);
        Engine::Register_Render_Asset_Kinds(content);
        Frosting::Register_Game_Types(Runtime.Get_Types());
        Engine::Scene& scene = Runtime.Get_Scenes().Create_Scene("Home");
        Engine::Scene_Object* canvas = scene.Create_Object("Canvas");
        canvas->Add_Component<Engine::Canvas>();
        Engine::Scene_Object* made = content.Get_Template("Photo_Gallery")->Instantiate(*canvas);
        Gallery = made->Get_Component<Frosting::Photo_Gallery>();
        Gallery->Folder = Folder / "photos";
        Gallery->Cache_Folder = Folder / "thumbnails";
        made->Set_Active(false);
        Runtime.Run_Frame();
    }
    // One open, as a tap on the gallery button does it, until every thumbnail is in.
    void Open() {
        Gallery->Show();
        Gallery->Finish_Loading();
        Runtime.Run_Frame();
        if (Gallery->Get_Listed().size() != Photo_Count) std::abort();
        Gallery->Hide();
    }
};

void Open_Gallery_Warm(benchmark::State& state) {
    Gallery_Bench bench;
    bench.Open(); // the thumbnails made once
    for (auto _ : state)
        bench.Open();
    state.counters["photos"] = Photo_Count;
}
BENCHMARK(Open_Gallery_Warm)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The tap's own frame: listing the folder and making the 100 cells on the main thread (the thumbnails
// then arrive over the next frames).
void Show_Gallery_Main_Thread(benchmark::State& state) {
    Gallery_Bench bench;
    bench.Open();
    for (auto _ : state) {
        bench.Gallery->Show();
        state.PauseTiming();
        bench.Gallery->Finish_Loading();
        bench.Gallery->Hide();
        bench.Runtime.Run_Frame(); // the cells made last time leave at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(Show_Gallery_Main_Thread)->Unit(benchmark::kMillisecond)->UseRealTime();

void Open_Gallery_Cold(benchmark::State& state) {
    Gallery_Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(bench.Folder / "thumbnails");
        state.ResumeTiming();
        bench.Open();
    }
    state.counters["photos"] = Photo_Count;
}
BENCHMARK(Open_Gallery_Cold)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

} // namespace

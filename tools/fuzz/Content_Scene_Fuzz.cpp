// Feeds arbitrary bytes to the content loader as a scene file. The content root is the content tests'
// fixtures, so that inputs can name real templates and assets; the test types have a field of every
// kind. A load that succeeds goes live (components are created) and is destroyed again.
#include "tests/engine/content/Content_Test_Types.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Harness {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Content_Library* Library = nullptr;

    Harness() {
        Engine::Log_Set_Console(false);
        Content_Test::Register_Types(Runtime);
        Library =
            &Engine::Install_Content(Runtime, FROSTING_SOURCE_DIR "/tests/engine/content/fixtures/content");
        Content_Test::Register_Assets(*Library);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        Engine::Scene scene(harness.Runtime, "Fuzz");
        if (harness.Library->Load_Scene_Text(scene, text, "content/scenes/Fuzz.json")) {
            scene.Go_Live();
            harness.Runtime.Run_Frame();
        }
    }
    harness.Runtime.Flush_Destroyed();
    harness.Library->Release_Unused();
    return 0;
}

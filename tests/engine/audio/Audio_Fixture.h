#pragma once
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/audio/Audio_Service.h"
#include "engine/audio/Sound_Source.h"
#include "engine/core/Log.h"

// SDL's dummy audio driver: a real mixer and device, no sound card. ctest sets it; a test binary run by
// hand gets it here too, unless the caller chose a driver.
struct Audio_Fixture : ::testing::Test {
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Engine::Log_Set_Console(false);
    }
    const std::filesystem::path Clip_Dir = FROSTING_CLIP_DIR;
    Engine::Log_Capture Log;
};

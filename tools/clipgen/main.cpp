// Synthesises the game's sound effects into WAV files, so the repository holds no binary audio.
// Usage: frosting_clipgen OUTPUT_DIR [CLIP_NAME...]   (no names: every clip)
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/clipgen/Clip_Recipes.h"
#include "tools/clipgen/Wav_File.h"

// Exits with 2 when no directory is given, 1 when a step fails and 0 when every wanted clip is
// written.
int main(int argc, char** argv) {
    using namespace Engine::Clipgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [CLIP_NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];
    std::error_code error;
    // A directory that already exists is not an error, so the tool can be run again over its own
    // output.
    std::filesystem::create_directories(out_dir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", out_dir.c_str(), error.message().c_str());
        return 1;
    }
    std::vector<const Clip_Recipe*> wanted;
    if (argc == 2)
        for (const auto& recipe : All_Recipes())
            wanted.push_back(&recipe);
    for (int i = 2; i < argc; ++i) {
        // Names are all resolved before any clip is made, so a misspelt one stops the run with no
        // WAV written.
        const Clip_Recipe* recipe = Find_Recipe(argv[i]);
        if (!recipe) {
            std::fprintf(stderr, "unknown clip name: %s\n", argv[i]);
            return 1;
        }
        wanted.push_back(recipe);
    }
    for (const Clip_Recipe* recipe : wanted) {
        const auto file = out_dir / (std::string(recipe->Name) + ".wav");
        // The first failed write ends the run; clips finished before it stay on disk.
        if (!Write_Wav(file, recipe->Make())) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

#pragma once
#include "engine/core/Scene_Object.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Names of the render layers 0..31. Built in: 0 "Default" and 5 "UI"; the project's file
// (content/layers.json, {"Name": index, ...}) adds its own and may rename or move the built-ins.
class Layer_Table {
public:
    Layer_Table();

    // The index of a name, or -1.
    int Find(std::string_view name) const;
    // Empty for an unnamed or out-of-range index.
    const std::string& Get_Name(int index) const;
    // Names index (a name lives at one index: naming it again moves it). False for a bad index or name.
    bool Set(int index, std::string name);

    // Reads a layer file over the built-ins. A missing file is no error. On error the table is
    // unchanged and error says why (without the file name).
    bool Load(const std::filesystem::path& file, std::string& error);

private:
    std::array<std::string, Layer_Count> Names;
};

} // namespace Engine

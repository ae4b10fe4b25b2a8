#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Reads a whole content file, refusing one larger than Content_Limits::Max_File_Bytes. The error says
// why without naming the file.
bool Read_Content_File(const std::filesystem::path& file, std::string& text, std::string& error);

// Names that become file names ("Level_01"): letters, digits, '_' and '-' only, so that a name from
// outside can never reach another folder.
bool Is_Plain_Name(std::string_view name);

} // namespace Engine

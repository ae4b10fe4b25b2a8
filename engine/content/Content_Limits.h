#pragma once
#include <cstddef>

namespace Engine::Content_Limits {

// Bounds that keep a hostile or broken file from exhausting the stack, memory or time.
constexpr std::size_t Max_File_Bytes = 16u << 20;
constexpr int Max_Json_Depth = 200;         // brackets, checked before the parser runs
constexpr int Max_Object_Depth = 64;        // levels of the object hierarchy, templates included
constexpr std::size_t Max_Objects = 100000; // objects one file makes, templates included
constexpr std::size_t Max_Array_Items = 100000;

} // namespace Engine::Content_Limits

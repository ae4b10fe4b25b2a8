/*
 * Keeps the layer names in an array whose position is the layer index, an empty string meaning
 * unnamed. Set keeps a name at one index at most. Load reads the file through Content_Document,
 * applies it to a copy with Set, and replaces the table only once the whole file has passed.
 */
#include "engine/content/Layer_Table.h"

#include "engine/content/Content_File.h"
#include "engine/content/Content_Value.h"

#include <cmath>

namespace Engine {

Layer_Table::Layer_Table() {
    Names[0] = "Default";
    Names[5] = "UI";
}

int Layer_Table::Find(std::string_view name) const {
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free index.
    for (int i = 0; i < Layer_Count; ++i)
        if (!Names[static_cast<std::size_t>(i)].empty() && Names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& Layer_Table::Get_Name(int index) const {
    static const std::string none;
    return index >= 0 && index < Layer_Count ? Names[static_cast<std::size_t>(index)] : none;
}

bool Layer_Table::Set(int index, std::string name) {
    if (index < 0 || index >= Layer_Count || name.empty()) return false;
    // Clear before writing, or the new entry would be erased too. Moving "UI" to 8 leaves 5
    // unnamed.
    for (auto& existing : Names)
        if (existing == name) existing.clear();
    Names[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

bool Layer_Table::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) return true;
    std::string text;
    if (!Read_Content_File(file, text, error)) return false;
    auto document = Content_Document::Parse(text, error);
    if (!document) return false;
    const Content_Value root = document->Root();
    if (!root.Is_Object()) {
        error = "expected an object of layer names and indices {\"Name\": 8, ...}";
        return false;
    }
    Layer_Table updated = *this;
    // Tracks only indices named by this file: {"HUD": 5} may replace "UI", but {"A": 8, "B": 8} is
    // an error.
    std::array<bool, Layer_Count> taken{};
    for (std::size_t i = 0; i < root.Member_Count(); ++i) {
        const std::string name(root.Member_Name(i));
        double value = -1.0;
        // 8.0 passes, 8.5 and 32 do not; the range is checked before the conversion to int.
        if (!root.Member_Value(i).Read_Number(value) || value != std::floor(value) || value < 0.0 ||
            value >= Layer_Count) {
            error = "layer \"" + name + "\": expected an index 0.." + std::to_string(Layer_Count - 1);
            return false;
        }
        const int index = static_cast<int>(value);
        if (name.empty()) {
            error = "a layer name must not be empty";
            return false;
        }
        if (taken[static_cast<std::size_t>(index)]) {
            error = "layer \"" + name + "\": index " + std::to_string(index) + " is named twice";
            return false;
        }
        taken[static_cast<std::size_t>(index)] = true;
        updated.Set(index, name);
    }
    *this = std::move(updated);
    return true;
}

} // namespace Engine

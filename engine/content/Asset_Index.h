#pragma once
#include "engine/content/Content_Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where each shared asset is declared: every content/assets/*.json, read in name order, holds a list
// [{"name": "Pink_Icing", "kind": "material", ...}] or a map {"Pink_Icing": {"kind": "material", ...}}.
// Assets are only indexed here; they are made on first use. A file with any fault (bad JSON, an entry
// without a name or kind, a name declared before) is left out whole, with one error line.
class Asset_Index {
public:
    struct Entry {
        std::string File; // "content/assets/Materials.json"
        std::string Kind;
        Content_Value Definition;
    };

    // Returns the error lines of the files left out.
    std::vector<std::string> Scan(const std::filesystem::path& folder, const std::string& label);
    bool Is_Scanned() const { return Scanned; }
    const Entry* Find(std::string_view name) const;
    std::size_t Get_Count() const { return Entries.size(); }
    // The names of every indexed asset, in name order.
    std::vector<std::string> Get_Names() const;

private:
    bool Add_File(const std::filesystem::path& path, const std::string& file, std::string& error);

    std::vector<std::shared_ptr<const Content_Document>> Documents;
    std::map<std::string, Entry, std::less<>> Entries;
    bool Scanned = false;
};

} // namespace Engine

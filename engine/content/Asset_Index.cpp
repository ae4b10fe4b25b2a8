/*
 * Builds an index from asset name to definition out of the .json files directly inside one folder.
 * Scan hands the sorted files to Add_File, which collects a file's entries in a local map and adds
 * them to the index only once the whole file has passed. Find answers lookups and also detects
 * names that an earlier file declared.
 */
#include "engine/content/Asset_Index.h"

#include "engine/content/Content_File.h"
#include "engine/content/Content_Limits.h"

#include <algorithm>

namespace Engine {

std::vector<std::string> Asset_Index::Scan(const std::filesystem::path& folder, const std::string& label) {
    // Set before anything is read, so a missing folder or faulty files still count as scanned and
    // are not reported again by callers that test Is_Scanned.
    Scanned = true;
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified. Sorting fixes which file wins a duplicate: if A.json and
    // B.json both declare "Icing", A.json stays and B.json is left out.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = label + path.filename().string();
        std::string error;
        if (!Add_File(path, file, error)) errors.push_back(file + ": " + error);
    }
    return errors;
}

std::vector<std::string> Asset_Index::Get_Names() const {
    std::vector<std::string> names;
    names.reserve(Entries.size());
    for (const auto& entry : Entries)
        names.push_back(entry.first);
    return names;
}

bool Asset_Index::Add_File(const std::filesystem::path& path, const std::string& file, std::string& error) {
    std::string text;
    if (!Read_Content_File(path, text, error)) return false;
    auto document = Content_Document::Parse(text, error);
    if (!document) return false;
    const Content_Value root = document->Root();
    if (!root.Check_Array_Sizes(Content_Limits::Max_Array_Items, error)) return false;
    if (!root.Is_Array() && !root.Is_Object()) {
        error = "expected a list [{\"name\", \"kind\", ...}] or a map {\"Name\": {\"kind\", ...}} of assets";
        return false;
    }
    std::map<std::string, Entry, std::less<>> found;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        Content_Value definition = root.Is_Array() ? root.Item(i) : root.Member_Value(i);
        std::string name = root.Is_Array() ? std::string() : std::string(root.Member_Name(i));
        const std::string where = root.Is_Array() ? "asset #" + std::to_string(i) : "asset \"" + name + "\"";
        if (!definition.Is_Object()) {
            error = where + ": expected an object";
            return false;
        }
        // In a map the key has already given the name; only list entries must carry a "name"
        // member.
        if (root.Is_Array() && !definition.Get("name").Read_String(name)) {
            error = where + ": missing \"name\"";
            return false;
        }
        std::string kind;
        if (!definition.Get("kind").Read_String(kind)) {
            error = "asset \"" + name + "\": missing \"kind\"";
            return false;
        }
        // Find covers earlier files and found covers this one, which is why only the first case
        // can name another file.
        if (const Entry* earlier = Find(name); earlier || found.count(name)) {
            error = "asset \"" + name + "\" is already declared" + (earlier ? " in " + earlier->File : "");
            return false;
        }
        found.emplace(std::move(name), Entry{file, std::move(kind), definition});
    }
    // merge would silently leave behind names already in Entries; the check above has ruled those
    // out.
    Entries.merge(found);
    Documents.push_back(std::move(document));
    return true;
}

const Asset_Index::Entry* Asset_Index::Find(std::string_view name) const {
    auto it = Entries.find(name);
    return it == Entries.end() ? nullptr : &it->second;
}

} // namespace Engine

#pragma once
#include "engine/render/Cpu_Image.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Frosting {

// One saved photo as the folder lists it.
struct Photo_Entry {
    std::filesystem::path File;
    std::filesystem::file_time_type Modified{};
    std::uintmax_t Size = 0;
};

// The saved photos of a folder and their thumbnails. The listing is whatever the folder holds now (files
// added or removed by hand included): every .png file, newest first. A thumbnail is made once, from the
// photo scaled to fit Thumbnail_Size, and kept as a small PNG in Cache_Folder under a name made of the
// photo's name, size and time, so a changed or replaced photo gets a new one and the next listings read
// the small file only. Loading is safe on any thread (workers of the gallery call it) and never logs:
// problems come back as text.
class Photo_Library {
public:
    std::filesystem::path Folder;       // the photos
    std::filesystem::path Cache_Folder; // the thumbnails; empty: none kept (made each time)
    glm::ivec2 Thumbnail_Size{180, 320};

    // The photos, newest first (ties: by name, later first); empty with the reason in problem when the
    // folder exists but cannot be read (a missing folder is simply no photos yet).
    std::vector<Photo_Entry> List(std::string& problem) const;

    // The thumbnail of a photo: the cached one, else made from the photo and cached. Empty with the
    // reason when the photo cannot be read (a cache that cannot be written costs speed only).
    Engine::Cpu_Image Load_Thumbnail(const Photo_Entry& photo, std::string& problem) const;
    std::filesystem::path Thumbnail_File(const Photo_Entry& photo) const;
    // Caches the thumbnail of a photo just written from the picture in hand (the photo booth), so that
    // the gallery never decodes it; nothing without a cache folder or when the file is not there.
    void Store_Thumbnail(const std::filesystem::path& file, const Engine::Cpu_Image& picture) const;

    // Removes a photo and its thumbnail; false with the reason when the photo stays.
    bool Delete(const Photo_Entry& photo, std::string& problem) const;
    // Removes the cached thumbnails of photos no longer listed.
    void Prune_Cache(const std::vector<Photo_Entry>& listed) const;
};

} // namespace Frosting

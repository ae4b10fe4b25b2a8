/*
 * Lists the PNG photos of a folder and keeps a small PNG of each in a cache folder. The object
 * holds only paths and a size: every method is const, and what ties a thumbnail to its photo is
 * the cache file's name, which Thumbnail_File derives from the photo's entry. List yields the
 * entries, Load_Thumbnail turns one into a picture and fills the cache on a miss, and
 * Store_Thumbnail fills it ahead of time. Prune_Cache expects the entries of a whole listing,
 * since it deletes the thumbnails they do not account for.
 */
#include "game/ui/Photo_Library.h"

#include "engine/render/Image_File.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

namespace Frosting {
namespace {

// Also marks what Prune_Cache may delete: files in the cache folder that do not start with it are
// left alone.
constexpr const char* Thumbnail_Prefix = "thumb_";

// FNV-1a: a stable name for the cache file (std::hash may differ between builds).
std::uint64_t Hash(const std::string& text, std::uint64_t hash = 14695981039346656037ull) {
    // The bytes are read as unsigned, because a negative char would be sign-extended and flip the
    // high bits of the hash, giving other names where char is signed.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool Is_Png_Name(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lowered first, so "CAKE.PNG" counts too; the unsigned char parameter keeps tolower defined
    // for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

// Written under a temporary name and renamed, so a reader never sees half a file; a cache that cannot be
// written costs speed only.
void Write_Cache(const std::filesystem::path& cached, const Engine::Cpu_Image& thumbnail) {
    std::error_code error;
    std::filesystem::create_directories(cached.parent_path(), error);
    // Beside its target, so that the rename stays within one folder.
    const std::filesystem::path part = cached.string() + ".part";
    std::string ignored;
    if (thumbnail.Write_Png(part, ignored)) std::filesystem::rename(part, cached, error);
    if (error) std::filesystem::remove(part, error);
}

} // namespace

std::vector<Photo_Entry> Photo_Library::List(std::string& problem) const {
    std::vector<Photo_Entry> photos;
    std::error_code error;
    // A missing folder returns before the iterator is made, which would report it as an error.
    if (Folder.empty() || !std::filesystem::exists(Folder, error)) return photos;
    std::filesystem::directory_iterator it(Folder, error), end;
    if (error) {
        problem = "cannot read the folder " + Folder.string() + " (" + error.message() + ")";
        return photos;
    }
    // On a failure increment turns the iterator into the end one, so the loop stops with error
    // still set; the photos found up to then are returned along with the problem.
    for (; it != end; it.increment(error)) {
        std::error_code entry_error;
        if (!it->is_regular_file(entry_error) || !Is_Png_Name(it->path())) continue;
        Photo_Entry photo{it->path(), it->last_write_time(entry_error), it->file_size(entry_error)};
        if (!entry_error) photos.push_back(std::move(photo)); // a file gone meanwhile is not listed
    }
    if (error) problem = "cannot read the folder " + Folder.string() + " (" + error.message() + ")";
    // Directory order is unspecified, so the name settles equal times and keeps the order the same
    // from one listing to the next.
    std::sort(photos.begin(), photos.end(), [](const Photo_Entry& a, const Photo_Entry& b) {
        if (a.Modified != b.Modified) return a.Modified > b.Modified;
        return a.File.filename() > b.File.filename();
    });
    return photos;
}

// Hashes a key of the form "cake.png|52431|<time>|180x320" into a name of "thumb_", 16 hex digits
// and ".png". Thumbnail_Size is part of the key, so another size misses the old files instead of
// showing them. The photo's folder is not: only its file name counts.
std::filesystem::path Photo_Library::Thumbnail_File(const Photo_Entry& photo) const {
    if (Cache_Folder.empty()) return {};
    const std::string key =
        photo.File.filename().string() + "|" + std::to_string(photo.Size) + "|" +
        std::to_string(static_cast<long long>(photo.Modified.time_since_epoch().count())) + "|" +
        std::to_string(Thumbnail_Size.x) + "x" + std::to_string(Thumbnail_Size.y);
    // The prefix, 16 digits, ".png" and the terminator take 6 + 16 + 4 + 1 = 27 of the 40 bytes; a
    // longer prefix must still fit.
    char name[40];
    std::snprintf(name, sizeof name, "%s%016llx.png", Thumbnail_Prefix,
                  static_cast<unsigned long long>(Hash(key)));
    return Cache_Folder / name;
}

Engine::Cpu_Image Photo_Library::Load_Thumbnail(const Photo_Entry& photo, std::string& problem) const {
    const std::filesystem::path cached = Thumbnail_File(photo);
    std::error_code error;
    // An empty path means no cache folder, and then both this lookup and the write below are
    // skipped.
    if (!cached.empty() && std::filesystem::exists(cached, error)) {
        std::string ignored; // a damaged cache file is made again below
        Engine::Cpu_Image image = Engine::Image_File::Read_Png(cached, ignored);
        if (!image.Is_Empty()) return image;
    }
    Engine::Cpu_Image full = Engine::Image_File::Read_Png(photo.File, problem);
    if (full.Is_Empty()) return {};
    Engine::Cpu_Image thumbnail = Engine::Image_File::Fit_Within(full, Thumbnail_Size);
    if (!cached.empty()) Write_Cache(cached, thumbnail);
    return thumbnail;
}

// Time and size are read back from the disk, because the key must equal the one a later List gives
// for the same file. Call it once the file is completely written: a later change gives another
// key, and this thumbnail is no longer found.
void Photo_Library::Store_Thumbnail(const std::filesystem::path& file,
                                    const Engine::Cpu_Image& picture) const {
    std::error_code error;
    Photo_Entry photo{file, std::filesystem::last_write_time(file, error), 0};
    // Skipped after a failed time read, so that a success here cannot clear that error; either
    // failure ends in the return below.
    if (!error) photo.Size = std::filesystem::file_size(file, error);
    const std::filesystem::path cached = Thumbnail_File(photo);
    if (error || cached.empty() || picture.Is_Empty()) return;
    Write_Cache(cached, Engine::Image_File::Fit_Within(picture, Thumbnail_Size));
}

bool Photo_Library::Delete(const Photo_Entry& photo, std::string& problem) const {
    std::error_code error;
    // A photo already gone by other hands (remove gives false, no error) is what the player asked for.
    std::filesystem::remove(photo.File, error);
    if (error) {
        problem = "cannot delete " + photo.File.filename().string() + " (" + error.message() + ")";
        return false;
    }
    // The name comes from the entry, not from the disk, so it can still be built with the photo
    // gone. A failure here is ignored: the photo is deleted, and a thumbnail left behind can go
    // with a later Prune_Cache.
    if (const auto cached = Thumbnail_File(photo); !cached.empty()) std::filesystem::remove(cached, error);
    return true;
}

// Photos missing from listed lose their thumbnails, so an empty list clears them all;
// Load_Thumbnail makes them again when needed.
void Photo_Library::Prune_Cache(const std::vector<Photo_Entry>& listed) const {
    std::error_code error;
    if (Cache_Folder.empty() || !std::filesystem::is_directory(Cache_Folder, error)) return;
    std::set<std::filesystem::path> keep;
    for (const Photo_Entry& photo : listed)
        keep.insert(Thumbnail_File(photo).filename());
    // Collected first and removed after the walk, so the folder does not change under the
    // iterator. A leftover ".part" file has the prefix but is not in keep, so it goes too.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(Cache_Folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().starts_with(Thumbnail_Prefix) &&
            !keep.contains(it->path().filename()))
            stale.push_back(it->path());
    for (const auto& file : stale)
        std::filesystem::remove(file, error);
}

} // namespace Frosting

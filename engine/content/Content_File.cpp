/*
 * Reads a content file whole into memory, and tests names before they become part of a path. The
 * reader checks the file's type, then its size, and only then allocates and reads, so the size
 * limit also bounds the memory used.
 */
#include "engine/content/Content_File.h"

#include "engine/content/Content_Limits.h"

#include <fstream>

namespace Engine {

bool Read_Content_File(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code code;
    // Said as what it is: a folder, a pipe or a device in place of a content file is an authoring slip
    // (and a pipe or a device would block or never end if read).
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    // status follows symbolic links, so a link to a regular file is accepted.
    if (!std::filesystem::is_regular_file(status)) {
        switch (status.type()) {
        case std::filesystem::file_type::directory:
            error = "is a folder, not a file";
            break;
        case std::filesystem::file_type::fifo:
            error = "is a pipe, not a file";
            break;
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            error = "is a device, not a file";
            break;
        case std::filesystem::file_type::socket:
            error = "is a socket, not a file";
            break;
        default:
            error = "no such file";
            break;
        }
        return false;
    }
    const auto size = std::filesystem::file_size(file, code);
    // The code is tested first because a failed file_size returns the largest possible value,
    // which would otherwise be reported as a file too large.
    if (code || size > Content_Limits::Max_File_Bytes) {
        error = code ? "cannot read the file"
                     : "file larger than " + std::to_string(Content_Limits::Max_File_Bytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    // Also fails when the file did not open or has become shorter since it was measured. An empty
    // file succeeds with empty text.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool Is_Plain_Name(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (const char c : name) {
        // No '.' or '/' passes, so "../x" is refused.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

} // namespace Engine

#include "engine/storage/Storage_Service.h"

namespace Engine {

Storage_Service& Install_Storage(Runtime& runtime, const std::filesystem::path& file) {
    auto& service = runtime.Add_Service<Storage_Service>();
    service.Folder = file.parent_path();
    service.Store.Open(file); // a damaged or unusable file is reported and replaced; the game goes on
    return service;
}

} // namespace Engine

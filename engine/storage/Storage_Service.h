#pragma once
#include "engine/core/Runtime.h"
#include "engine/storage/Key_Value_Store.h"

#include <filesystem>

namespace Engine {

// The game's integer key-value store as a runtime service, so game code finds it with
// Runtime::Find_Service<Storage_Service>().
class Storage_Service final : public Service {
public:
    Key_Value_Store Store;
    // The data folder the store file lies in: the game's other files (caches) go beside it.
    std::filesystem::path Folder;
};

// Opens (or recovers) the store file in the data folder and adds the service.
Storage_Service& Install_Storage(Runtime& runtime, const std::filesystem::path& file);

} // namespace Engine

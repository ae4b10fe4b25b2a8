#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <filesystem>
#include <future>
#include <string>

namespace Engine {
class Ui_Image;
}

namespace Frosting {

// Photos of the finished cake: the main camera's view alone (no UI), at the window's resolution and at
// least Min_Width pixels wide, written as a PNG into the player's pictures folder. The picture is taken
// in the frame of the press; the file is written off the main thread, and when it is done the toast
// names the file, or says plainly why it could not be written (also logged as an error). A short white
// flash answers the press. Closing while a write is under way waits for it, so no photo is lost.
class Photo_Booth : public Engine::Component {
public:
    static constexpr const char* Folder_Name = "Frosting";

    Engine::Ref<Engine::Ui_Image> Flash;
    float Flash_Seconds = 0.35f; // unscaled: a flash fades whatever the game's time scale
    int Min_Width = 1080;

    static void Declare_Fields(Engine::Field_Table<Photo_Booth>& table);

    // Takes a photo now; false (with the reason shown) when no picture could be taken or a photo is
    // still being written.
    bool Take_Photo();
    bool Is_Writing() const { return Pending.valid(); }
    // Blocks until the write under way (if any) is done and reported (tests, and closing).
    void Finish_Writing();

    // The folder photos go into: Folder (when set, for tests) or the player's pictures folder.
    std::filesystem::path Folder;
    std::filesystem::path Get_Folder() const;
    // The last file written, and the last problem reported (empty when none).
    const std::filesystem::path& Get_Last_File() const { return Last_File; }
    const std::string& Get_Last_Problem() const { return Last_Problem; }

protected:
    void On_Update() override;
    void On_Destroy() override;

private:
    void Report(const std::string& problem);
    std::filesystem::path Next_File_Name(const std::filesystem::path& folder) const;

    std::future<std::string> Pending; // the write's problem, empty on success
    std::filesystem::path Pending_File;
    std::filesystem::path Last_File;
    std::string Last_Problem;
    float Flash_Left = 0.0f;
};

} // namespace Frosting

#include "game/ui/Photo_Booth.h"

#include "engine/core/Background_Task.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Data_Directory.h"
#include "engine/ui/Ui_Image.h"
#include "game/base/Tazu.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Photo_Gallery.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

namespace Frosting {
namespace {

// Writes the photo (on a worker thread): the folder made first, the reason returned on failure. The
// picture is written under a temporary name and renamed when whole, so the gallery (or a crash) never
// sees half a photo under its real name.
std::string Write_Photo(const Engine::Cpu_Image& image, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make the folder " + file.parent_path().string() + " (" + error.message() + ")";
    const std::filesystem::path part = file.string() + ".part";
    std::string problem;
    if (!image.Write_Png(part, problem)) {
        std::filesystem::remove(part, error);
        return "cannot write " + file.string(); // the player knows the photo's name, not the temporary one
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        std::filesystem::remove(part, error);
        return "cannot write " + file.string() + " (" + error.message() + ")";
    }
    return {};
}

} // namespace

void Photo_Booth::Declare_Fields(Engine::Field_Table<Photo_Booth>& table) {
    table.Add("Flash", &Photo_Booth::Flash)
        .Add("Flash_Seconds", &Photo_Booth::Flash_Seconds)
        .Add("Min_Width", &Photo_Booth::Min_Width);
}

std::filesystem::path Photo_Booth::Get_Folder() const {
    return Folder.empty() ? Engine::Default_Pictures_Directory(Folder_Name) : Folder;
}

std::filesystem::path Photo_Booth::Next_File_Name(const std::filesystem::path& folder) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    // Two photos in one second get a count, never the same name.
    std::filesystem::path file = folder / ("Cake_" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file) && n < 1000; ++n)
        file = folder / ("Cake_" + std::string(stamp) + "_" + std::to_string(n) + ".png");
    return file;
}

bool Photo_Booth::Take_Photo() {
    if (Is_Writing()) return false; // one at a time: the button does nothing until the last is saved
    auto* renderer = Get_Runtime().Find_Service<Engine::Renderer>();
    Engine::Camera* camera = Tazu::Camera_Control ? Tazu::Camera_Control->Camera.Get() : nullptr;
    const std::filesystem::path folder = Get_Folder();
    if (!renderer || !camera) {
        Report("there is no picture to take");
        return false;
    }
    if (folder.empty()) {
        Report("there is no pictures folder (no home folder)");
        return false;
    }
    const glm::ivec2 window = glm::max(renderer->Get_Window_Size(), glm::ivec2(1));
    const int width = std::max(window.x, Min_Width);
    const int height = static_cast<int>(static_cast<long long>(width) * window.y / window.x);
    Engine::Cpu_Image image = renderer->Capture_Camera(*camera, {width, height});
    if (image.Is_Empty()) {
        Report("the picture could not be read back");
        return false;
    }
    Pending_File = Next_File_Name(folder);
    // The gallery's thumbnail is made beside the write, from the picture in hand: the gallery then never
    // decodes this photo.
    std::optional<Photo_Library> library;
    if (const UI_Control* ui = Tazu::UI_Control.Get(); ui && ui->Home_Screen && ui->Home_Screen->Gallery)
        library = ui->Home_Screen->Gallery->Make_Library();
    Pending = Engine::Run_In_Background([image = std::move(image), file = Pending_File, library] {
        std::string problem = Write_Photo(image, file);
        if (problem.empty() && library) library->Store_Thumbnail(file, image);
        return problem;
    });
    if (Flash) {
        Flash->Get_Object().Set_Active(true);
        Flash->Set_Alpha(1.0f);
    }
    Flash_Left = Flash_Seconds;
    return true;
}

void Photo_Booth::Finish_Writing() {
    if (!Pending.valid()) return;
    const std::string problem = Pending.get();
    if (problem.empty()) {
        Last_File = Pending_File;
        Last_Problem.clear();
        Engine::Log_Info("Photo saved: " + Last_File.string());
        if (UI_Control* ui = Tazu::UI_Control.Get())
            if (Message_Toast* toast = ui->Message_Toast.Get())
                toast->Show_Message("Saved " + Last_File.filename().string());
    } else {
        Report(problem);
    }
}

void Photo_Booth::Report(const std::string& problem) {
    Last_Problem = problem;
    Engine::Log_Error("Photo not saved: " + problem);
    if (UI_Control* ui = Tazu::UI_Control.Get())
        if (Message_Toast* toast = ui->Message_Toast.Get())
            toast->Show_Message("Could not save the photo: " + problem);
}

void Photo_Booth::On_Update() {
    if (Pending.valid() && Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Finish_Writing();
    if (Flash_Left > 0.0f && Flash) {
        Flash_Left = std::max(0.0f, Flash_Left - Get_Runtime().Get_Time().Unscaled_Delta_Time);
        Flash->Set_Alpha(Flash_Seconds > 0.0f ? Flash_Left / Flash_Seconds : 0.0f);
        if (Flash_Left <= 0.0f) Flash->Get_Object().Set_Active(false);
    }
}

void Photo_Booth::On_Destroy() {
    if (Pending.valid()) Pending.wait(); // the photo is written whole before the game goes
}

} // namespace Frosting

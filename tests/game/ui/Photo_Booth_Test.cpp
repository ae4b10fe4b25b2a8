// Photos of the cake: a PNG of the main camera's view without the UI at the window's shape and at least
// 1080 pixels wide, named on screen once written; a folder that cannot be written is said on screen and
// in the log, never a crash. Drawn for real in the headless window (540 x 960).
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image_File.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Runtime.h"
#include "engine/ui/Ui_Text.h"
#include "game/base/Tazu.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Photo_Gallery.h"
#include "game/ui/UI_Control.h"
#include "game/ui/Ui_Types.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace Frosting;

namespace {

std::string Bytes_Of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t Big_Endian(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// The size a PNG file declares, after checking its signature, its header chunk and its end chunk.
std::optional<glm::ivec2> Png_Size(const std::filesystem::path& file) {
    const std::string bytes = Bytes_Of(file);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 45 || bytes.compare(0, 8, reinterpret_cast<const char*>(signature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0 || bytes.compare(bytes.size() - 8, 4, "IEND") != 0)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return glm::ivec2(static_cast<int>(Big_Endian(data + 16)), static_cast<int>(Big_Endian(data + 20)));
}

struct Photo_Booth_Test : ::testing::Test {
    Engine::Log_Capture Log;
    Engine::Runtime Runner{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Renderer* Gl = nullptr;
    Photo_Booth* Booth = nullptr;
    Message_Toast* Toast = nullptr;
    Engine::Camera* Camera = nullptr;
    std::filesystem::path Folder;

    void SetUp() override {
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() / ("frosting_photos_" + std::to_string(seed()));
        ASSERT_NE(Engine::Install_Platform(Runner, Engine::Window_Options{.Headless = true}), nullptr);
        Gl = Engine::Install_Renderer(Runner);
        ASSERT_NE(Gl, nullptr);
        Engine::Install_Ui(Runner);
        Register_Ui_Types(Runner.Get_Types());
        Engine::Scene& scene = Runner.Get_Scenes().Create_Scene("Main");
        Engine::Scene_Object* view = scene.Create_Object("Main_Camera");
        view->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
        Camera = view->Add_Component<Engine::Camera>();
        Camera->Clear_Color = Engine::Color(0.2f, 0.4f, 0.8f, 1.0f); // the "cake"
        auto* cameras = view->Add_Component<Camera_Control>();
        cameras->Camera = Camera;
        Tazu::Camera_Control = cameras;

        // The UI: a green screen over the whole view, a flash and a toast.
        Engine::Scene_Object* canvas = scene.Create_Object("Canvas");
        canvas->Add_Component<Engine::Canvas>();
        auto* ui = canvas->Add_Component<UI_Control>();
        Engine::Scene_Object* cover = canvas->Create_Child("Cover");
        cover->Add_Component<Engine::Rect_Layout>()->Stretch();
        cover->Add_Component<Engine::Ui_Image>()->Tint = {0.0f, 1.0f, 0.0f, 1.0f};
        Engine::Scene_Object* flash = canvas->Create_Child("Flash");
        flash->Add_Component<Engine::Rect_Layout>()->Stretch();
        Booth = canvas->Add_Component<Photo_Booth>();
        Booth->Flash = flash->Add_Component<Engine::Ui_Image>();
        flash->Set_Active(false);
        Booth->Folder = Folder / "Frosting";
        Engine::Scene_Object* toast_object = canvas->Create_Child("Toast");
        Toast = toast_object->Add_Component<Message_Toast>();
        Engine::Scene_Object* panel = toast_object->Create_Child("Panel");
        panel->Add_Component<Engine::Rect_Layout>();
        Toast->Panel = panel;
        Toast->Message_Text = panel->Add_Component<Engine::Ui_Text>();
        panel->Set_Active(false);
        ui->Message_Toast = Toast;
        ui->Photo_Booth = Booth;
        Tazu::UI_Control = ui;
        Runner.Run_Frame();
    }
    void TearDown() override {
        Tazu::UI_Control.Reset();
        Tazu::Camera_Control.Reset();
        std::error_code error;
        std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(Folder, error);
    }
    std::string Toast_Text() const { return Toast->Is_Shown() ? Toast->Message_Text->Text : ""; }
};

TEST_F(Photo_Booth_Test, A_Photo_Is_A_Png_Of_The_View_Without_The_Ui_Named_On_Screen_When_Written) {
    // The player sees the green UI over the view.
    Engine::Cpu_Image window;
    const auto hook = Runner.Add_Hook(
        Engine::e_Frame_Stage::Render, [&] { window = Gl->Capture_Window(); }, -1);
    Runner.Run_Frame();
    Runner.Remove_Hook(hook);
    const glm::ivec2 centre = Gl->Get_Window_Size() / 2;
    EXPECT_EQ(window.Get_Texel(centre.x, centre.y), glm::u8vec4(0, 255, 0, 255));
    ASSERT_TRUE(Booth->Take_Photo());
    EXPECT_TRUE(Booth->Flash->Get_Object().Is_Active_Self());
    EXPECT_FLOAT_EQ(Booth->Flash->Get_Alpha(), 1.0f);
    EXPECT_FALSE(Booth->Take_Photo()) << "a second press while the first is written does nothing";
    Booth->Finish_Writing();
    const std::filesystem::path file = Booth->Get_Last_File();
    ASSERT_FALSE(file.empty()) << Booth->Get_Last_Problem();
    EXPECT_EQ(file.parent_path(), Folder / "Frosting");
    EXPECT_EQ(file.extension(), ".png");
    const auto size = Png_Size(file);
    ASSERT_TRUE(size.has_value()) << "not a whole PNG: " << file;
    EXPECT_EQ(*size, glm::ivec2(1080, 1920)) << "the window's shape, at least 1080 wide";
    EXPECT_EQ(Toast_Text(), "Saved " + file.filename().string());

    // What was written is the camera's picture alone (the same bytes as its capture), not the UI.
    const Engine::Cpu_Image view = Gl->Capture_Camera(*Camera, *size);
    EXPECT_EQ(view.Get_Texel(540, 960), glm::u8vec4(51, 102, 204, 255));
    ASSERT_TRUE(view.Write_Png(Folder / "view.png"));
    EXPECT_EQ(Bytes_Of(file), Bytes_Of(Folder / "view.png"));

    // The flash fades out in a third of a second or so, and a second photo gets a name of its own.
    for (int i = 0; i < 30; ++i)
        Runner.Run_Frame();
    EXPECT_FALSE(Booth->Flash->Get_Object().Is_Active_Self());
    ASSERT_TRUE(Booth->Take_Photo());
    Booth->Finish_Writing();
    EXPECT_NE(Booth->Get_Last_File(), file);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Photo_Booth_Test, A_Folder_That_Cannot_Be_Written_Is_Said_On_Screen_And_In_The_Log) {
    // A file where the folder should be: no user, not even root, can make the folder there.
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder / "Frosting") << "in the way";
    ASSERT_TRUE(Booth->Take_Photo());
    for (int i = 0; i < 600 && Booth->Is_Writing(); ++i) // reported by the frames, as a player sees it
        Runner.Run_Frame();
    Booth->Finish_Writing();
    EXPECT_TRUE(Booth->Get_Last_File().empty());
    EXPECT_NE(Booth->Get_Last_Problem(), "");
    EXPECT_NE(Toast_Text().find("Could not save the photo: "), std::string::npos) << Toast_Text();
    EXPECT_NE(Toast_Text().find((Folder / "Frosting").string()), std::string::npos) << Toast_Text();
    EXPECT_TRUE(Log.Contains("Photo not saved: ", Engine::e_Log_Level::Error));
    // The game goes on: the next photo, once the folder is free, is written.
    std::filesystem::remove(Folder / "Frosting");
    ASSERT_TRUE(Booth->Take_Photo());
    Booth->Finish_Writing();
    EXPECT_TRUE(std::filesystem::exists(Booth->Get_Last_File()));
}

TEST_F(Photo_Booth_Test, A_Photo_Comes_With_Its_Gallery_Thumbnail_Made_From_The_Picture_In_Hand) {
    Engine::Scene_Object* home_object = Tazu::UI_Control->Get_Object().Create_Child("Home");
    auto* home = home_object->Add_Component<Home_Screen>();
    Engine::Scene_Object* gallery_object = home_object->Create_Child("Gallery");
    gallery_object->Set_Active(false);
    auto* gallery = gallery_object->Add_Component<Photo_Gallery>();
    gallery->Folder = Folder / "Frosting";
    gallery->Cache_Folder = Folder / "thumbnails";
    home->Gallery = gallery;
    Tazu::UI_Control->Home_Screen = home;
    ASSERT_TRUE(Booth->Take_Photo());
    Booth->Finish_Writing();
    const Photo_Library library = gallery->Make_Library();
    std::string problem;
    const std::vector<Photo_Entry> photos = library.List(problem);
    ASSERT_EQ(photos.size(), 1u) << problem;
    const std::filesystem::path cached = library.Thumbnail_File(photos.front());
    ASSERT_TRUE(std::filesystem::exists(cached)) << "the gallery will not decode the photo";
    const Engine::Cpu_Image thumbnail = Engine::Image_File::Read_Png(cached, problem);
    EXPECT_LE(thumbnail.Get_Width(), 180);
    EXPECT_LE(thumbnail.Get_Height(), 320);
    EXPECT_EQ(thumbnail.Get_Texel(thumbnail.Get_Width() / 2, thumbnail.Get_Height() / 2),
              glm::u8vec4(51, 102, 204, 255))
        << "the view without the UI";
}

} // namespace

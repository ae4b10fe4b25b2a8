// The home screen's gallery on the shipped main scene, driven through the touch pipeline: it lists what
// the photos folder holds when opened (files added or removed outside the game included), newest first;
// a tap opens a photo, a drag scrolls without opening; delete removes the file after a confirm; a file
// that cannot be read or deleted is said on screen and in the log.
#include "tests/game/support/Frame_Fixture.h"

#include "engine/render/Cpu_Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Scroll_View.h"
#include "engine/ui/Ui_Text.h"
#include "game/ui/Gallery_Thumbnail.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Photo_Gallery.h"

#include <fstream>

namespace Frosting_Test {
namespace {

using Frosting::Tazu;
namespace fs = std::filesystem;

struct Gallery_Test : Frame_Fixture {
    fs::path Photos;
    // Starts an hour back and moves on ten seconds per photo, so the stamps stay in the past:
    // twelve photos take up two minutes of that hour.
    fs::file_time_type Clock = fs::file_time_type::clock::now() - std::chrono::hours(1);

    void SetUp() override {
        Frame_Fixture::SetUp();
        Use_Main_Content = true;
        Levels = {"Level_A"};
        Add_Level("Level_A", {"A1"});
        Photos = Folder / "Pictures" / "Frosting";
        fs::create_directories(Photos);
        Launch();
        ASSERT_GT(Run_Until([] {
                      return Tazu::UI_Control && Tazu::UI_Control->Home_Screen->Get_Object().Is_Active_Self();
                  }),
                  0);
        // The booth can be reached once UI_Control exists, so the folder is set after home shows
        // and before a test opens the gallery.
        Tazu::UI_Control->Photo_Booth->Folder = Photos;
    }
    // A photo of one colour, each one written later than the one before.
    fs::path Add_Photo(const std::string& name, glm::u8vec4 colour = {200, 120, 160, 255}) {
        std::vector<std::uint8_t> texels;
        for (int i = 0; i < 54 * 96; ++i)
            texels.insert(texels.end(), {colour.r, colour.g, colour.b, colour.a});
        const fs::path file = Photos / name;
        EXPECT_TRUE(Engine::Cpu_Image(54, 96, std::move(texels), 1).Write_Png(file));
        // The time is stamped by hand because files written in quick succession could share one,
        // and the newest-first order would then be undecided. Later calls get later times,
        // whatever the names.
        Clock += std::chrono::seconds(10);
        fs::last_write_time(file, Clock);
        return file;
    }
    Frosting::Photo_Gallery& Gallery() const { return *Tazu::UI_Control->Home_Screen->Gallery; }
    void Tap(const std::string& path) {
        Engine::Scene_Object* object = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(path);
        auto* layout = object ? object->Get_Component<Engine::Rect_Layout>() : nullptr;
        ASSERT_NE(layout, nullptr) << path;
        Queue_Tap(layout->Get_Screen_Rect().Center());
        Frames(1);
    }
    void Open_Gallery() {
        Tap("Canvas/Home_Screen/Gallery_Button");
        ASSERT_TRUE(Gallery().Is_Shown());
        // Waits for the loading to end, so the checks do not depend on how fast files are read;
        // the frame after it lets the screen take up the result.
        Gallery().Finish_Loading();
        Frames(1);
    }
    glm::vec2 Cell_Centre(std::size_t k) const {
        // A cell that does not exist gives (-1, -1), a point outside the window, rather than a
        // call through null.
        Frosting::Gallery_Thumbnail* cell = Gallery().Get_Cell(k);
        return cell ? cell->Get_Object().Get_Component<Engine::Rect_Layout>()->Get_Screen_Rect().Center()
                    : glm::vec2(-1.0f);
    }
    std::vector<fs::path> Listed() const { return Gallery().Get_Listed(); }
    std::string Toast_Text() const {
        const Frosting::Message_Toast& toast = *Tazu::UI_Control->Message_Toast;
        // A hidden toast reads as empty, so text left over from an earlier message is not taken
        // for one on screen.
        return toast.Is_Shown() ? toast.Message_Text->Text : "";
    }
    std::size_t Cached_Thumbnails() const {
        std::size_t count = 0;
        std::error_code error;
        // With the error code, a folder that does not exist yet gives an empty range instead of an
        // exception, and the count is 0.
        for (const auto& entry : fs::directory_iterator(Folder / "thumbnails", error))
            count += entry.path().extension() == ".png";
        return count;
    }
};

TEST_F(Gallery_Test, It_Lists_The_Folder_Newest_First_And_Follows_Files_Added_Or_Removed_Outside) {
    // Stamped ten seconds apart in this order, so c is the newest and a the oldest.
    const fs::path a = Add_Photo("Cake_A.png"), b = Add_Photo("Cake_B.png"), c = Add_Photo("Cake_C.png");
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // gallery looks. The file must be neither listed nor given a thumbnail.
    std::ofstream(Photos / "notes.txt") << "not a photo";
    Open_Gallery();
    EXPECT_EQ(Listed(), (std::vector<fs::path>{c, b, a}));
    for (std::size_t k = 0; k < 3; ++k) {
        const Frosting::Gallery_Thumbnail* cell = Gallery().Get_Cell(k);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->Picture->Sprite, nullptr) << k;
        // Byte 0 is the red of the first pixel, 200 in Add_Photo's default colour. The three
        // photos share it, so this shows that a photo was loaded, not which one; the order is
        // checked through Listed.
        EXPECT_EQ(cell->Picture->Sprite->Image->Get_Pixels()[0], 200) << "the photo's own picture";
    }
    EXPECT_LT(Cell_Centre(0).x, Cell_Centre(1).x) << "newest first, left to right";
    EXPECT_EQ(Cached_Thumbnails(), 3u);

    Tap("Canvas/Home_Screen/Photo_Gallery/Close_Button");
    EXPECT_FALSE(Gallery().Is_Shown());
    fs::remove(b);
    const fs::path d = Add_Photo("Cake_D.png");
    Open_Gallery();
    EXPECT_EQ(Listed(), (std::vector<fs::path>{d, c, a}));
    // 3 - 1 + 1 = 3. A thumbnail left behind would make it 4, a missing new one 2.
    EXPECT_EQ(Cached_Thumbnails(), 3u) << "the removed photo's thumbnail goes, the new one's is made";
    EXPECT_FALSE(Runtime->Get_Scenes()
                     .Find_Scene("Main")
                     ->Find_Path("Canvas/Home_Screen/Photo_Gallery/Empty_Note")
                     ->Is_Active_Self());
}

TEST_F(Gallery_Test, A_Tap_Opens_A_Photo_And_Delete_Removes_Its_File_Only_After_The_Confirm) {
    // The two colours differ so the viewer's picture can be told apart: byte 1, the green, is 200
    // in b and 120 in a.
    const fs::path a = Add_Photo("Cake_A.png"), b = Add_Photo("Cake_B.png", {40, 200, 90, 255});
    Open_Gallery();
    Queue_Tap(Cell_Centre(0));
    Frames(1);
    EXPECT_EQ(Gallery().Get_Open_Photo(), b);
    Gallery().Finish_Loading();
    EXPECT_TRUE(Gallery().Is_Full_Picture_Shown());
    const std::string viewer = "Canvas/Home_Screen/Photo_Gallery/Viewer/";
    const auto* picture = Runtime->Get_Scenes().Find_Scene("Main")->Find_Path(viewer + "Area/Picture");
    const auto& image = *picture->Get_Component<Engine::Ui_Image>()->Sprite->Image;
    EXPECT_EQ(image.Get_Width(), 54);
    EXPECT_EQ(image.Get_Pixels()[1], 200);

    Tap(viewer + "Delete_Button");
    Tap("Canvas/Home_Screen/Photo_Gallery/Confirm_Panel/Keep_Button");
    EXPECT_TRUE(fs::exists(b)) << "kept";
    EXPECT_EQ(Gallery().Get_Open_Photo(), b);
    Tap(viewer + "Delete_Button");
    EXPECT_TRUE(fs::exists(b)) << "nothing goes before the confirm";
    Tap("Canvas/Home_Screen/Photo_Gallery/Confirm_Panel/Delete_Button");
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(Gallery().Get_Open_Photo(), fs::path());
    EXPECT_EQ(Listed(), (std::vector<fs::path>{a}));
    EXPECT_EQ(Log.Count("Photo_Gallery: deleted " + b.string()), 1);
}

TEST_F(Gallery_Test, A_Drag_Scrolls_The_Grid_Without_Opening_A_Photo) {
    for (int i = 0; i < 12; ++i)
        Add_Photo("Cake_" + std::to_string(10 + i) + ".png");
    Open_Gallery();
    Engine::Ui_Scroll_View& view = *Gallery().Scroll_View;
    ASSERT_GT(view.Get_Max_Offset(), 0.0f) << "four rows are more than the view holds";
    // Twelve photos in four rows make three a row, so cell 4 is the middle of the second. The
    // point is kept from before the scroll, as the cell's own centre moves.
    const glm::vec2 start = Cell_Centre(4);
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Down, start));
    Frames(1);
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Move, start + glm::vec2(0, 60)));
    Frames(1);
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Move, start + glm::vec2(0, 120)));
    Frames(1);
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Up, start + glm::vec2(0, 120)));
    Frames(1);
    EXPECT_GT(view.Get_Offset(), 0.0f);
    EXPECT_NEAR(Cell_Centre(4).y, start.y + 120.0f, 1.0f) << "the grid follows the finger";
    EXPECT_EQ(Gallery().Get_Open_Photo(), fs::path()) << "a drag is no tap";
    // Far past the end: it stops at the last row.
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Down, start));
    // Press, move and release are handled in one frame here. The offset must then equal the
    // maximum, with no overshoot left after the release.
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Move, start + glm::vec2(0, 5000)));
    Events().Queue(Pointer_Event(Engine::e_Platform_Event_Kind::Pointer_Up, start + glm::vec2(0, 5000)));
    Frames(1);
    EXPECT_FLOAT_EQ(view.Get_Offset(), view.Get_Max_Offset());
}

TEST_F(Gallery_Test, A_File_That_Cannot_Be_Read_Is_Skipped_And_One_That_Cannot_Be_Deleted_Stays_Each_Said) {
    const fs::path good = Add_Photo("Cake_Good.png");
    std::ofstream(Photos / "Cake_Garbage.png") << "no picture here";
    // A real PNG cut short: its header reads, its pixels do not.
    const fs::path whole = Add_Photo("Whole.png");
    {
        // The scope closes both streams, so the shortened copy is fully written and the whole file
        // is free to be removed.
        std::ifstream in(whole, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::ofstream(Photos / "Cake_Cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    // Taken away so that the good photo stays the only readable one; the two skipped are the
    // garbage and the cut copy.
    fs::remove(whole);
    Open_Gallery();
    EXPECT_EQ(Listed(), (std::vector<fs::path>{good}));
    EXPECT_EQ(Toast_Text(), "Skipped 2 unreadable photos");
    EXPECT_TRUE(Log.Contains("Photo_Gallery: skipped " + (Photos / "Cake_Garbage.png").string(),
                             Engine::e_Log_Level::Error));
    EXPECT_TRUE(Log.Contains("Photo_Gallery: skipped " + (Photos / "Cake_Cut.png").string(),
                             Engine::e_Log_Level::Error));

    // Deleting fails when the listed file has become something that cannot be removed (a folder with
    // files in it: not even root removes that with a file's delete).
    Gallery().Open(0);
    Gallery().Finish_Loading();
    // The photo is opened and read first, then swapped for a folder of the same name; creating
    // "inside" creates that folder along with it.
    fs::remove(good);
    fs::create_directories(good / "inside");
    // Makes sure a message is still up, or the empty text after the next tap would prove nothing.
    ASSERT_NE(Toast_Text(), "");
    Tap("Canvas/Home_Screen/Photo_Gallery/Viewer/Delete_Button");
    EXPECT_EQ(Toast_Text(), "") << "the delete question takes the message's place";
    Tap("Canvas/Home_Screen/Photo_Gallery/Confirm_Panel/Delete_Button");
    EXPECT_TRUE(fs::exists(good / "inside"));
    // rfind from position 0 gives 0 exactly when the text starts with these words; whatever reason
    // follows is left open.
    EXPECT_EQ(Toast_Text().rfind("Cannot delete Cake_Good.png", 0), 0u) << Toast_Text();
    EXPECT_TRUE(Log.Contains("Photo_Gallery: cannot delete Cake_Good.png", Engine::e_Log_Level::Error));
    EXPECT_TRUE(Gallery().Is_Shown());
}

TEST_F(Gallery_Test, Escape_Closes_The_Confirm_Then_The_Photo_Then_The_Gallery) {
    Add_Photo("Cake_A.png");
    Open_Gallery();
    Gallery().Open(0);
    Tap("Canvas/Home_Screen/Photo_Gallery/Viewer/Delete_Button");
    Frosting::Home_Screen& home = *Tazu::UI_Control->Home_Screen;
    // Each call must report true and close one layer, so three calls go from the confirm to the
    // closed gallery without reaching the question about quitting.
    ASSERT_TRUE(home.Close_Panel());
    EXPECT_NE(Gallery().Get_Open_Photo(), fs::path()) << "the confirm closed, the photo still open";
    ASSERT_TRUE(home.Close_Panel());
    EXPECT_EQ(Gallery().Get_Open_Photo(), fs::path());
    EXPECT_TRUE(Gallery().Is_Shown());
    ASSERT_TRUE(home.Close_Panel());
    EXPECT_FALSE(Gallery().Is_Shown());
    EXPECT_FALSE(home.Is_Asking_Quit());
}

} // namespace
} // namespace Frosting_Test

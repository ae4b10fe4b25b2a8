#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/render/Cpu_Image.h"
#include "game/ui/Photo_Library.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {
class Rect_Layout;
class Sprite;
class Template;
class Ui_Image;
class Ui_Scroll_View;
} // namespace Engine

namespace Frosting {

class Gallery_Thumbnail;

// The saved cakes: the photos folder's pictures as thumbnails in a grid, newest first, scrolled by drag;
// a tap opens one full size, where it can be deleted after a confirm. Every Show lists the folder
// afresh, so files added or removed outside the game are followed. Thumbnails come from the
// Photo_Library (made once, then read from the cache in the data folder) on worker threads; the textures
// are made on the main thread as they arrive, so the panel is there at once and fills in (on a fixed frame
// step, all in the frame after the opening, so that runs repeat). A photo that
// cannot be read leaves the grid, and a photo that cannot be deleted stays, each with a message on
// screen (the toast) and an error line in the log. Layout figures (columns, cell size, gaps) are the
// content's; the cells are laid out from the grid's top edge.
class Photo_Gallery : public Engine::Component {
public:
    Engine::Ref<Engine::Ui_Scroll_View> Scroll_View;
    Engine::Ref<Engine::Rect_Layout> Grid; // the scroll view's content; cells are made under it
    std::shared_ptr<Engine::Template> Thumbnail_Template; // its root holds a Gallery_Thumbnail
    int Columns = 3;
    glm::vec2 Cell_Size{300.0f, 533.0f}; // layout units
    glm::vec2 Cell_Gap{30.0f, 30.0f};
    glm::vec2 Thumbnail_Pixels{180.0f, 320.0f};   // the cached pictures' largest size
    Engine::Ref<Engine::Scene_Object> Empty_Note; // shown when there are no photos
    Engine::Ref<Engine::Scene_Object> Viewer;     // the full-size view
    Engine::Ref<Engine::Ui_Image> Viewer_Image;   // fitted into its parent's rectangle, aspect kept
    Engine::Ref<Engine::Scene_Object> Confirm_Panel;
    int Workers = 2;

    // Where photos are read (empty: the photo booth's folder) and thumbnails kept (empty: "thumbnails"
    // in the data folder; none without a save store).
    std::filesystem::path Folder;
    std::filesystem::path Cache_Folder;

    static void Declare_Fields(Engine::Field_Table<Photo_Gallery>& table);

    // The folders and thumbnail size this gallery uses (the photo booth caches new photos' thumbnails).
    Photo_Library Make_Library() const;

    // Shows the grid (viewer and confirm closed) and lists the folder again.
    void Show();
    void Hide();
    bool Is_Shown() const;
    // Escape: closes the confirm, else the viewer, else the gallery; false when it was not shown.
    bool Back();

    void Close_Clicked() { Hide(); }
    void Viewer_Close_Clicked();
    void Delete_Clicked();
    void Delete_Confirmed();
    void Delete_Cancelled();

    // The photos in the grid, in order, and whether thumbnails are still on their way.
    std::vector<std::filesystem::path> Get_Listed() const;
    bool Is_Loading() const;
    // Blocks until the thumbnails and the open photo under way are decoded, then takes them in as a
    // frame would (tests and benchmarks).
    void Finish_Loading();
    // The photo open in the viewer (empty when none) and whether its full picture is shown.
    std::filesystem::path Get_Open_Photo() const;
    bool Is_Full_Picture_Shown() const { return Full_Shown; }
    // Opens the k-th listed photo (what a tap on its thumbnail does).
    void Open(std::size_t k);
    // The cell of the k-th listed photo (null past the end).
    Gallery_Thumbnail* Get_Cell(std::size_t k) const;

protected:
    void On_Enable() override;
    void On_Update() override;
    void On_Disable() override;

private:
    struct Result {
        std::size_t Index = 0;
        Engine::Cpu_Image Image;
        std::string Problem;
    };
    struct Loader {
        std::mutex Lock;
        std::deque<Result> Done;
        std::atomic<bool> Cancel{false};
        std::atomic<std::size_t> Next{0};
    };
    struct Cell {
        Photo_Entry Photo;
        Engine::Ref<Gallery_Thumbnail> Thumbnail;
        std::shared_ptr<Engine::Sprite> Picture;
        bool Loaded = false;
        bool Skipped = false; // unreadable: out of the grid
    };

    void Rescan();
    void Clear_Cells();
    void Layout_Cells();
    void Start_Loading();
    void Stop_Loading();
    void Take_Results();
    void Take_Full_Picture();
    void Close_Viewer();
    void Open_Cell(std::size_t i);
    std::vector<std::size_t> Shown_Cells() const; // indices into Cells, in grid order
    void Report(const std::string& problem);
    std::size_t Find_Cell(const std::filesystem::path& file) const;

    std::vector<Cell> Cells;
    std::shared_ptr<Loader> Loading;
    std::vector<std::future<void>> Jobs;
    std::size_t Pending = 0; // thumbnails not yet taken in
    std::filesystem::path Open_Photo;
    std::future<Result> Full_Load;
    bool Full_Shown = false;
    std::uint64_t Wake = 0; // keeps a paced loop running while pictures are on their way
};

} // namespace Frosting

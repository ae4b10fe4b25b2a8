/*
 * Lists a folder of photos into grid cells, decodes the pictures on worker threads and puts them
 * on screen from the main thread. Rescan rebuilds Cells and starts the workers; they push results
 * into a shared Loader, and On_Update takes these in by their index into Cells. That index ties
 * the two together, so loading has to be stopped before Cells is cleared. The viewer runs beside
 * this with a single decode of its own, Full_Load, and Open_Photo tells whether its result is
 * still wanted.
 */
#include "game/ui/Photo_Gallery.h"

#include "engine/core/Asset.h"
#include "engine/core/Background_Task.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Image_File.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Data_Directory.h"
#include "engine/storage/Storage_Service.h"
#include "engine/ui/Rect_Layout.h"
#include "engine/ui/Ui_Image.h"
#include "engine/ui/Ui_Scroll_View.h"
#include "game/base/Tazu.h"
#include "game/ui/Gallery_Thumbnail.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>

namespace Frosting {
namespace {

// Larger than any index into Cells, so the range check in Open_Cell turns it away without a test
// of its own.
constexpr std::size_t None = static_cast<std::size_t>(-1);

// A thumbnail is shown near its own size (no mipmaps to build); a full photo is shown reduced.
std::shared_ptr<Engine::Sprite> Sprite_Of(const Engine::Cpu_Image& image, bool mipmaps) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Image = Engine::Texture::From_Image(image);
    sprite->Image->Mipmaps = mipmaps;
    return sprite;
}

// The middle part of the texture that has the rectangle's aspect (a thumbnail fills its cell).
Engine::Ui_Rect Cropped_Uv(glm::vec2 picture, glm::vec2 cell) {
    // A side of zero would lead to a division by zero below; the whole texture is used instead.
    if (picture.x <= 0.0f || picture.y <= 0.0f || cell.x <= 0.0f || cell.y <= 0.0f) return {{0, 0}, {1, 1}};
    const float picture_aspect = picture.x / picture.y, cell_aspect = cell.x / cell.y;
    if (picture_aspect > cell_aspect) {
        // The picture is too wide, so its sides are cut: a square picture (aspect 1) in a 300 x
        // 600 cell (0.5) keeps 0.5 of its width, u from 0.25 to 0.75.
        const float keep = cell_aspect / picture_aspect;
        return {{(1.0f - keep) * 0.5f, 0.0f}, {(1.0f + keep) * 0.5f, 1.0f}};
    }
    // The picture is too tall or fits exactly: aspect 0.5 in a square cell keeps v from 0.25 to
    // 0.75, and equal aspects give keep = 1, the whole picture.
    const float keep = picture_aspect / cell_aspect;
    return {{0.0f, (1.0f - keep) * 0.5f}, {1.0f, (1.0f + keep) * 0.5f}};
}

} // namespace

void Photo_Gallery::Declare_Fields(Engine::Field_Table<Photo_Gallery>& table) {
    // Folder and Cache_Folder are not in the table; they are set from code, and when left empty
    // Make_Library chooses the places.
    table.Add("Scroll_View", &Photo_Gallery::Scroll_View)
        .Add("Grid", &Photo_Gallery::Grid)
        .Add("Thumbnail_Template", &Photo_Gallery::Thumbnail_Template)
        .Add("Columns", &Photo_Gallery::Columns)
        .Add("Cell_Size", &Photo_Gallery::Cell_Size)
        .Add("Cell_Gap", &Photo_Gallery::Cell_Gap)
        .Add("Thumbnail_Pixels", &Photo_Gallery::Thumbnail_Pixels)
        .Add("Empty_Note", &Photo_Gallery::Empty_Note)
        .Add("Viewer", &Photo_Gallery::Viewer)
        .Add("Viewer_Image", &Photo_Gallery::Viewer_Image)
        .Add("Confirm_Panel", &Photo_Gallery::Confirm_Panel)
        .Add("Workers", &Photo_Gallery::Workers);
}

// Gathers everything from the components into one value, which Start_Loading hands to its workers,
// so they need not touch the scene.
Photo_Library Photo_Gallery::Make_Library() const {
    Photo_Library library;
    library.Folder = Folder;
    // A folder set here wins, then the photo booth's, so that both work on the same photos; the
    // default pictures folder serves when there is no booth.
    if (library.Folder.empty()) {
        const UI_Control* ui = Tazu::UI_Control.Get();
        library.Folder = ui && ui->Photo_Booth ? ui->Photo_Booth->Get_Folder()
                                               : Engine::Default_Pictures_Directory(Photo_Booth::Folder_Name);
    }
    library.Cache_Folder = Cache_Folder;
    if (library.Cache_Folder.empty())
        if (const auto* storage = Get_Runtime().Find_Service<Engine::Storage_Service>();
            storage && !storage->Folder.empty())
            library.Cache_Folder = storage->Folder / "thumbnails";
    // At least one pixel each way, even if the content gives zero or less.
    library.Thumbnail_Size = glm::max(glm::ivec2(Thumbnail_Pixels), glm::ivec2(1));
    return library;
}

void Photo_Gallery::Show() {
    Get_Object().Set_Active(true);
    if (Confirm_Panel) Confirm_Panel->Set_Active(false);
    Close_Viewer();
    // Also run when the gallery is already open: the grid is then built anew from the folder.
    Rescan();
}

void Photo_Gallery::Hide() {
    // Loading stops before the cells go, as results still arriving would point into a list that is
    // no longer there.
    Stop_Loading();
    Close_Viewer();
    Clear_Cells();
    Get_Object().Set_Active(false);
}

bool Photo_Gallery::Is_Shown() const {
    return Get_Object().Is_Active_In_Hierarchy();
}

bool Photo_Gallery::Back() {
    if (!Is_Shown()) return false;
    // The innermost panel goes first, one for each call: confirm, then viewer, then the gallery
    // itself. The result is true in all three cases, since the press has been used.
    if (Confirm_Panel && Confirm_Panel->Is_Active_Self())
        Delete_Cancelled();
    else if (!Open_Photo.empty())
        Close_Viewer();
    else
        Hide();
    return true;
}

void Photo_Gallery::On_Enable() {
    // No wait at all while a thumbnail or the full picture is outstanding, because finished work
    // is only taken in by On_Update; otherwise this source asks for no wake-up.
    Wake = Get_Runtime().Add_Wake_Source(
        [this] { return Is_Loading() || Full_Load.valid() ? 0.0 : std::numeric_limits<double>::infinity(); });
}

void Photo_Gallery::On_Disable() {
    // The source's function holds this component's pointer, so it must not outlast the enabled
    // time.
    Get_Runtime().Remove_Wake_Source(Wake);
    Stop_Loading(); // the workers hold no reference to this component, but need not go on
    if (Full_Load.valid()) Full_Load.wait();
    // The decoded picture is dropped unseen; an invalid future also tells Take_Full_Picture that
    // there is nothing to take.
    Full_Load = {};
}

void Photo_Gallery::Rescan() {
    // The order matters: results carry indices into the old Cells, so the workers are ended and
    // their results dropped before the list is rebuilt.
    Stop_Loading();
    Clear_Cells();
    const Photo_Library library = Make_Library();
    std::string problem;
    const std::vector<Photo_Entry> photos = library.List(problem);
    if (!problem.empty()) {
        Engine::Log_Error("Photo_Gallery: " + problem);
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        Report(problem);
    }
    library.Prune_Cache(photos);
    for (const Photo_Entry& photo : photos) {
        Engine::Scene_Object* made =
            Grid && Thumbnail_Template ? Thumbnail_Template->Instantiate(Grid->Get_Object()) : nullptr;
        Gallery_Thumbnail* thumbnail = made ? made->Get_Component<Gallery_Thumbnail>() : nullptr;
        if (!thumbnail) {
            // The object just made is of no use without the component. The loop ends here because
            // every photo uses the same template and would fail alike.
            if (made) made->Destroy();
            Engine::Log_Error("Photo_Gallery: the thumbnail template has no Gallery_Thumbnail");
            break;
        }
        // The tap remembers the file, not an index, and Find_Cell looks it up when the tap comes;
        // a photo no longer in the grid gives None and opens nothing.
        const std::filesystem::path file = photo.File;
        thumbnail->Tapped = [this, file] { Open_Cell(Find_Cell(file)); };
        Cells.push_back({photo, thumbnail, nullptr, false});
    }
    if (Scroll_View) Scroll_View->Set_Offset(0.0f);
    Layout_Cells();
    Start_Loading();
}

void Photo_Gallery::Clear_Cells() {
    for (Cell& cell : Cells)
        if (Gallery_Thumbnail* thumbnail = cell.Thumbnail.Get()) thumbnail->Get_Object().Destroy();
    Cells.clear();
}

void Photo_Gallery::Layout_Cells() {
    const int columns = std::max(Columns, 1);
    const glm::vec2 step = Cell_Size + Cell_Gap;
    const auto shown = Shown_Cells();
    // k is the place in the grid and shown[k] the index into Cells, so skipped photos leave no
    // hole.
    for (std::size_t k = 0; k < shown.size(); ++k) {
        Gallery_Thumbnail* thumbnail = Cells[shown[k]].Thumbnail.Get();
        auto* layout = thumbnail ? thumbnail->Get_Object().Get_Component<Engine::Rect_Layout>() : nullptr;
        if (!layout) continue;
        const int row = static_cast<int>(k) / columns, column = static_cast<int>(k) % columns;
        // Anchored at the grid's top centre: x counts from the middle and y runs negative
        // downwards. With 3 columns, cells of 300 x 533 and gaps of 30, the columns lie at -330, 0
        // and 330, and the second row at -593.
        layout->Set_Anchors({0.5f, 1.0f}, {0.5f, 1.0f});
        layout->Pivot = {0.5f, 1.0f};
        layout->Size_Delta = Cell_Size;
        layout->Anchored_Position = {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) *
                                         step.x,
                                     -(Cell_Gap.y + static_cast<float>(row) * step.y)};
    }
    // Rounded up, so a part-filled row counts whole: 7 photos in 3 columns make 3 rows, and with
    // the default sizes a height of 30 + 3 * 563 = 1719, a gap below the last row included.
    const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
    if (Grid) Grid->Size_Delta.y = Cell_Gap.y + static_cast<float>(rows) * step.y;
    if (Scroll_View) Scroll_View->Set_Offset(Scroll_View->Get_Offset()); // within the new length
    if (Empty_Note) Empty_Note->Set_Active(shown.empty());
}

void Photo_Gallery::Start_Loading() {
    Loading = std::make_shared<Loader>();
    // Counts every cell, as each one gets a result, readable or not, unless loading is stopped.
    Pending = Cells.size();
    if (Cells.empty()) return;
    // The workers share a copy of the entries, so the main thread is free to change Cells while
    // they run.
    auto photos = std::make_shared<std::vector<Photo_Entry>>();
    for (const Cell& cell : Cells)
        photos->push_back(cell.Photo);
    const int workers = std::clamp(Workers, 1, 8);
    // Between 1 and 8 workers, but never more than there are photos: with Workers at 2, a single
    // photo starts one job.
    for (int i = 0; i < workers && static_cast<std::size_t>(i) < photos->size(); ++i)
        Jobs.push_back(Engine::Run_In_Background([loader = Loading, photos, library = Make_Library()] {
            // The atomic Next++ gives each index to one worker only. Cancel is looked at before
            // each claim, so a stopped worker still finishes the thumbnail in hand.
            for (std::size_t k; !loader->Cancel && (k = loader->Next++) < photos->size();) {
                Result result{k, {}, {}};
                result.Image = library.Load_Thumbnail((*photos)[k], result.Problem);
                // Locked for the push alone; decoding under the lock would make the workers take
                // turns.
                const std::lock_guard lock(loader->Lock);
                loader->Done.push_back(std::move(result));
            }
        }));
}

void Photo_Gallery::Stop_Loading() {
    // Cancel is set before the wait, or the wait would last until the whole list was decoded.
    // Results not yet taken in go with the Loader.
    if (Loading) Loading->Cancel = true;
    for (auto& job : Jobs)
        job.wait();
    Jobs.clear();
    Loading.reset();
    Pending = 0;
}

bool Photo_Gallery::Is_Loading() const {
    return Pending > 0;
}

void Photo_Gallery::Finish_Loading() {
    // Only waits; the results then go through the same two steps as in a normal frame. Jobs that
    // are already done return at once, so calling this every frame is fine.
    for (auto& job : Jobs)
        job.wait();
    if (Full_Load.valid()) Full_Load.wait();
    Take_Results();
    Take_Full_Picture();
}

void Photo_Gallery::On_Update() {
    // On a fixed frame step (tests, bots, --fixed-dt) a run must repeat exactly, so the pictures come in
    // the frame after the request whatever the workers' speed; otherwise they come when they are ready.
    if (Get_Runtime().Get_Options().Fixed_Frame_Time > 0.0f) {
        Finish_Loading();
        return;
    }
    Take_Results();
    Take_Full_Picture();
}

void Photo_Gallery::Take_Results() {
    if (!Loading) return;
    std::deque<Result> done;
    {
        const std::lock_guard lock(Loading->Lock);
        // The whole queue is taken in one swap, so the workers are not held up while textures are
        // made below.
        done.swap(Loading->Done);
    }
    // Indices are those of the listing the workers were given: skipped cells stay in Cells, hidden.
    std::vector<std::string> broken;
    for (Result& result : done) {
        // Counted down before any check, for unreadable photos too; otherwise Is_Loading would
        // stay true for good.
        --Pending;
        const std::size_t k = result.Index;
        if (k >= Cells.size() || Cells[k].Loaded) continue;
        Cell& cell = Cells[k];
        if (result.Image.Is_Empty()) {
            broken.push_back(cell.Photo.File.filename().string());
            Engine::Log_Error("Photo_Gallery: skipped " + cell.Photo.File.string() + ": " + result.Problem);
            cell.Loaded = cell.Skipped = true;
            if (Gallery_Thumbnail* thumbnail = cell.Thumbnail.Get()) thumbnail->Get_Object().Destroy();
            continue;
        }
        // The cell keeps the sprite as well, since Open_Cell shows it in the viewer until the full
        // picture is there.
        cell.Picture = Sprite_Of(result.Image, false);
        cell.Loaded = true;
        if (Gallery_Thumbnail* thumbnail = cell.Thumbnail.Get(); thumbnail && thumbnail->Picture) {
            thumbnail->Picture->Sprite = cell.Picture;
            thumbnail->Picture->Sprite_Uv =
                Cropped_Uv(glm::vec2(result.Image.Get_Width(), result.Image.Get_Height()), Cell_Size);
            thumbnail->Picture->Tint = Engine::Color(1.0f);
        }
    }
    // Layout and message wait until the batch is through: the grid closes up once, and a single
    // message covers all, where several would replace one another.
    if (broken.empty()) return;
    Layout_Cells(); // the others close up
    Report(broken.size() == 1 ? "Skipped " + broken.front() + ": unreadable"
                              : "Skipped " + std::to_string(broken.size()) + " unreadable photos");
}

std::vector<std::size_t> Photo_Gallery::Shown_Cells() const {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < Cells.size(); ++i)
        if (!Cells[i].Skipped) shown.push_back(i);
    return shown;
}

// Skipped cells are passed over, so a photo that has left the grid can be neither opened nor
// deleted through its path.
std::size_t Photo_Gallery::Find_Cell(const std::filesystem::path& file) const {
    for (std::size_t i = 0; i < Cells.size(); ++i)
        if (!Cells[i].Skipped && Cells[i].Photo.File == file) return i;
    return None;
}

std::vector<std::filesystem::path> Photo_Gallery::Get_Listed() const {
    std::vector<std::filesystem::path> files;
    for (std::size_t i : Shown_Cells())
        files.push_back(Cells[i].Photo.File);
    return files;
}

Gallery_Thumbnail* Photo_Gallery::Get_Cell(std::size_t k) const {
    const auto shown = Shown_Cells();
    return k < shown.size() ? Cells[shown[k]].Thumbnail.Get() : nullptr;
}

std::filesystem::path Photo_Gallery::Get_Open_Photo() const {
    return Open_Photo;
}

void Photo_Gallery::Open(std::size_t k) {
    const auto shown = Shown_Cells();
    if (k < shown.size()) Open_Cell(shown[k]);
}

void Photo_Gallery::Open_Cell(std::size_t k) {
    // Also turns away None, which Find_Cell gives for a file not in the grid.
    if (k >= Cells.size() || !Viewer) return;
    Open_Photo = Cells[k].Photo.File;
    Full_Shown = false;
    Viewer->Set_Active(true);
    if (Viewer_Image) {
        // The thumbnail stands in until the full picture is decoded.
        Viewer_Image->Sprite = Cells[k].Picture;
        Viewer_Image->Sprite_Uv = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    // One decode at a time: an earlier one is waited out and its result dropped by the assignment,
    // so it cannot appear under the new Open_Photo.
    if (Full_Load.valid()) Full_Load.wait();
    Full_Load = Engine::Run_In_Background([file = Open_Photo] {
        Result result;
        result.Image = Engine::Image_File::Read_Png(file, result.Problem);
        return result;
    });
}

void Photo_Gallery::Take_Full_Picture() {
    // A wait of zero seconds only asks whether the decode is done, so the frame is not held up.
    if (!Full_Load.valid() || Full_Load.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() leaves the future invalid, so the picture is taken once and the wake source can rest
    // again.
    Result result = Full_Load.get();
    // The viewer was closed during the decode; the picture is no longer wanted.
    if (Open_Photo.empty()) return;
    if (result.Image.Is_Empty()) {
        Engine::Log_Error("Photo_Gallery: cannot open " + Open_Photo.string() + ": " + result.Problem);
        Report("Cannot open " + Open_Photo.filename().string() + ": " + result.Problem);
        // Closed last, because closing clears Open_Photo, which both messages name.
        Close_Viewer();
        return;
    }
    if (!Viewer_Image) return;
    Viewer_Image->Sprite = Sprite_Of(result.Image, true);
    Full_Shown = true;
    // Fitted into the parent's rectangle with the photo's aspect.
    auto* layout = Viewer_Image->Get_Object().Get_Component<Engine::Rect_Layout>();
    const Engine::Scene_Object* parent = Viewer_Image->Get_Object().Get_Parent();
    const auto* area = parent ? parent->Get_Component<Engine::Rect_Layout>() : nullptr;
    if (!layout || !area) return;
    const glm::vec2 room = area->Get_Layout_Rect().Size();
    const glm::vec2 picture(result.Image.Get_Width(), result.Image.Get_Height());
    // The smaller ratio lets both sides fit: a 1080 x 2400 photo in a room of 900 x 1600 has
    // ratios 0.83 and 0.67, and is shown at 720 x 1600.
    const float scale = std::min(room.x / picture.x, room.y / picture.y);
    layout->Set_Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layout->Pivot = {0.5f, 0.5f};
    layout->Anchored_Position = {0.0f, 0.0f};
    layout->Size_Delta = picture * scale;
}

void Photo_Gallery::Close_Viewer() {
    // A decode under way is not stopped; the empty path makes Take_Full_Picture drop its result.
    Open_Photo.clear();
    Full_Shown = false;
    if (Confirm_Panel) Confirm_Panel->Set_Active(false);
    if (Viewer_Image) Viewer_Image->Sprite.reset();
    if (Viewer) Viewer->Set_Active(false);
}

void Photo_Gallery::Viewer_Close_Clicked() {
    Close_Viewer();
}

void Photo_Gallery::Delete_Clicked() {
    if (Open_Photo.empty() || !Confirm_Panel) return;
    // The question takes the middle of the screen, where the message panel lies: a message on show goes.
    if (const UI_Control* ui = Tazu::UI_Control.Get(); ui && ui->Message_Toast) ui->Message_Toast->Hide();
    Confirm_Panel->Set_Active(true);
}

void Photo_Gallery::Delete_Cancelled() {
    if (Confirm_Panel) Confirm_Panel->Set_Active(false);
}

void Photo_Gallery::Delete_Confirmed() {
    if (Confirm_Panel) Confirm_Panel->Set_Active(false);
    const std::size_t k = Find_Cell(Open_Photo);
    // Nothing is open, or the photo has left the grid.
    if (k == None) return;
    std::string problem;
    if (!Make_Library().Delete(Cells[k].Photo, problem)) {
        Engine::Log_Error("Photo_Gallery: " + problem);
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        Report(problem);
        // On failure the viewer stays open and the cell stays in the grid.
        return;
    }
    // Logged before Rescan, which empties Cells and makes k meaningless.
    Engine::Log_Info("Photo_Gallery: deleted " + Cells[k].Photo.File.string());
    Close_Viewer();
    Rescan(); // the folder as it is now
}

// Only shows the text, and does nothing without a toast; the callers write the log line
// themselves.
void Photo_Gallery::Report(const std::string& problem) {
    if (const UI_Control* ui = Tazu::UI_Control.Get(); ui && ui->Message_Toast)
        ui->Message_Toast->Show_Message(problem);
}

} // namespace Frosting

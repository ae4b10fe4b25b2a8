#pragma once
#include "engine/core/Runtime.h"
#include "engine/render/Canvas_2D.h"
#include "engine/render/Channel_Image.h"
#include "engine/render/Cpu_Image.h"
#include "engine/render/Render_Stats.h"
#include "engine/render/Target_Reader.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Camera;
class Light;
class Material;
class Mesh_Renderer;
class Platform_Window;
class Render_Target;
class Sprite_Renderer;
class Sprite_Source;
class Gl_Cache;
class Scene_Pass;
class Canvas_Pass;
class Frame_Fences;
class Window_Picture;

struct Renderer_Options {
    // Sprites of one batch in one instanced draw (off: one draw per sprite, for comparison).
    bool Instancing = true;
    // Skip drawing (and presenting) the window when nothing it shows changed since the last frame.
    bool Skip_Unchanged_Window = true;
    // Targets that are read are copied into pixel buffers after each render (a reduced level alone is
    // built on the GPU first), and read from there without a stall (Buffered_Reader). Off: a new
    // picture is read synchronously, still shared within a frame and limited to the levels asked for;
    // both give the same texels.
    bool Pixel_Buffer_Reads = true;
    // Cameras with a sprite frame redraw only where a sprite changed (off: every redraw is whole, the
    // same picture).
    bool Partial_Redraws = true;
    // Every partial redraw is compared texel for texel with a whole redraw into a target of its own
    // (a synchronous read of both): an error line for each that differs, and the counts at exit.
    bool Check_Partial_Redraws = false;
    // The light's shadow map is drawn only when the light or an opaque mesh in view (pose, mesh, casting)
    // changed since it was last drawn (off: every frame, for comparison).
    bool Reuse_Shadow_Maps = true;
    // Frames whose drawing may still be going on when the next frame's work starts: ending a frame with
    // more waits for the oldest, so the GPU's queue (and a software rasterizer's memory for it) and
    // the picture's lag behind the input stay that short. 0: no bound.
    int Frames_In_Flight = 2;
    // A frame in which the main cameras would draw what they drew the frame before (only the canvas or
    // their Camera::Overlay_Mask layers changed) draws them once more into a picture kept for the window,
    // and the frames after it copy that picture, with the overlays drawn over it, while the view stands
    // still (off: every frame draws the whole view, for comparison).
    bool Keep_Window_Picture = true;
};

// The forward renderer on OpenGL ES 3.0, a runtime service. In e_Frame_Stage::Render it draws the
// off-screen cameras that render every frame, then the main cameras into the window, then the 2D
// canvas, and presents. Cameras, renderers and the light register themselves while enabled.
class Renderer final : public Service {
public:
    Renderer(Runtime& runtime, Platform_Window& window, Renderer_Options options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Runtime& Get_Runtime() const { return Owner; }
    Renderer_Options& Get_Options() { return Options; }

    // What the Render hook does: one whole frame.
    void Render_Frame();
    // Renders one camera now, unconditionally (Camera::Render_Once).
    void Render_Camera(Camera& camera);

    // The picture of a target as last rendered, with its reduced levels (rows from the bottom; at most
    // level_count levels, level 0 included), through the reader (Buffered_Reader: reads of one picture
    // share it; with Renderer_Options::Pixel_Buffer_Reads, from a copy made after the render).
    Cpu_Image Read_Back(const Render_Target& target, int level_count = Cpu_Image::All_Levels);
    // Level `level` of the picture's chain alone, as an image of one level (the last level when the
    // chain is shorter): texel for texel Read_Back(target, level + 1).Get_Level(level), but with pixel
    // buffers only that level is built (on the GPU) and copied.
    Cpu_Image Read_Back_Level(const Render_Target& target, int level);
    // One channel (0 red .. 3 alpha) of that level alone: with pixel buffers the level is built and packed
    // on the GPU, a byte a texel, so a quarter of its bytes is copied.
    Channel_Image Read_Back_Channel(const Render_Target& target, int level, int channel);
    // Read_Back's read straight from the target's framebuffer after a glFinish (the naive path, kept for
    // comparison).
    Cpu_Image Read_Back_Synchronous(const Render_Target& target, int level_count = Cpu_Image::All_Levels);
    // The same through the reader's request interface (see Target_Reader).
    void Request_Read_Back(const Render_Target& target, std::function<void(const Cpu_Image&)> done);
    // Replaces the reader (null restores the buffered one).
    void Set_Target_Reader(std::unique_ptr<Target_Reader> reader);
    Target_Reader& Get_Target_Reader() { return *Reader; }

    // Draws the window's picture now (main cameras and the canvas as submitted so far, without
    // presenting) and reads it back (no reduced levels; alpha forced to opaque).
    Cpu_Image Capture_Window();
    // Renders the camera's view alone (no canvas, no other camera) at the given size into an image of
    // its own, now, whatever the camera's mode; the camera's own target and picture are left as they
    // were. Alpha forced to opaque; no reduced levels.
    Cpu_Image Capture_Camera(Camera& camera, glm::ivec2 size);
    // Capture_Window written as a PNG (top row first).
    bool Save_Screenshot(const std::filesystem::path& file);
    bool Save_Target_Png(const Render_Target& target, const std::filesystem::path& file);

    // Waits until the GPU has finished everything issued so far (benchmarks measure whole frames).
    void Finish();

    Canvas_2D& Get_Canvas() { return Canvas; }
    glm::ivec2 Get_Window_Size() const;

    // The material sprites draw with when their renderer names none.
    const std::shared_ptr<Material>& Get_Default_Sprite_Material() const { return Default_Sprite_Material; }

    // The latest Render_Frame's work (Render_Camera calls count in the totals only).
    const Render_Stats& Get_Frame_Stats() const { return Frame_Stats; }
    const Render_Stats& Get_Total_Stats() const { return Total_Stats; }

    // Registration (the components do this themselves while enabled).
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Mesh_Renderer& renderer);
    void Remove(Mesh_Renderer& renderer);
    void Add(Sprite_Renderer& renderer);
    void Remove(Sprite_Renderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Sprite_Source& source);
    void Remove(Sprite_Source& source);
    std::uint64_t Next_Enable_Serial() { return ++Enable_Serial; }
    const std::vector<Camera*>& Get_Cameras() const { return Cameras; }
    Light* Get_Light() const { return Lights.empty() ? nullptr : Lights.front(); }

private:
    friend class Scene_Pass;
    void Render_Window(bool present);
    void Adopt_Enabled_Components();
    // Marks the layers drawn with a material whose content changed since it was last seen.
    void Check_Materials();
    // Scene_Pass reports each material it draws with and the layer it is drawn on.
    void Note_Material(const Material& material, int layer);
    // Renders an off-screen camera unless its picture is still what it would draw (or force).
    bool Render_Target_Camera(Camera& camera, bool force, Render_Stats& stats);
    // What the camera would draw of the layers of mask (all it sees, or a part).
    std::uint64_t Camera_Key(const Camera& camera, glm::ivec2 size, std::uint32_t mask) const;
    std::uint64_t Camera_Key(const Camera& camera, glm::ivec2 size) const;
    void Check_Partial_Redraw(Camera& camera, const Render_Target& target, Render_Stats& stats);

    Runtime& Owner;
    Platform_Window& Window;
    Renderer_Options Options;
    std::unique_ptr<Gl_Cache> Cache;
    std::unique_ptr<Scene_Pass> Scenes;
    std::unique_ptr<Canvas_Pass> Canvas_Drawer;
    std::unique_ptr<Target_Reader> Reader;
    std::unique_ptr<Target_Reader> Direct_Reader;
    std::unique_ptr<Frame_Fences> Fences;
    std::unique_ptr<Window_Picture> Picture;
    Canvas_2D Canvas;
    std::shared_ptr<Material> Default_Sprite_Material;
    std::vector<Camera*> Cameras;
    std::vector<Mesh_Renderer*> Meshes;
    std::vector<Sprite_Renderer*> Sprites;
    std::vector<Light*> Lights;
    std::vector<Sprite_Source*> Sources;
    struct Material_Use {
        std::shared_ptr<Life_Block> Life;
        std::uint64_t Content_Version = 0;
        std::uint32_t Layers = 0;
    };
    std::unordered_map<const Material*, Material_Use> Material_Uses;
    std::uint64_t Enable_Serial = 0;
    std::uint64_t Last_Window_Key = 0;
    std::uint64_t Last_View_Key = 0; // the main cameras' view of the last frame drawn, overlays apart
    std::shared_ptr<Render_Target> Check_Target;
    Render_Stats Frame_Stats;
    Render_Stats Total_Stats;
    Runtime::Hook_Id Hook = 0;
};

// Adds the renderer to the runtime on the Platform service's window (installing the platform with
// default window options when there is none). Null with an error line when there is no GL context.
Renderer* Install_Renderer(Runtime& runtime, Renderer_Options options = {});

} // namespace Engine

/*
 * Draws the Every_Frame cameras once per frame: those with a target first, then the window with
 * its canvas on top, then a buffer swap. Components are kept in plain pointer lists that they join
 * and leave. Redrawing is avoided by hashing what a picture depends on into a key and comparing it
 * with the key of the last drawing; material edits enter those keys through the change tracker.
 * The GL work is left to the passes, the cache and the readers, so entry points that draw or read
 * make the window's context current first. One-off renders and captures reuse the same drawing
 * paths.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Buffered_Reader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Render_Types.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/render/Sprite_Source.h"
#include "engine/render/Synchronous_Reader.h"
#include "engine/render/internal/Canvas_Pass.h"
#include "engine/render/internal/Frame_Fences.h"
#include "engine/render/internal/Gl_Cache.h"
#include "engine/render/internal/Scene_Pass.h"
#include "engine/render/internal/Window_Picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

// Mixes values into one 64-bit key. The result depends on the order of the Add calls, so two keys
// compare only if built by the same sequence.
struct Key_Hash {
    std::uint64_t Value = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) { Value ^= v + 0x9e3779b97f4a7c15ull + (Value << 6) + (Value >> 2); }
    // Takes whole 4-byte words, so a size must be a multiple of four for all its bytes to count.
    // Floats are hashed by their bits: 0.0 against -0.0 counts as a change.
    void Add_Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i + 4 <= size; i += 4) {
            std::uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            Add(word);
        }
    }
    template <class T> void Add_Value(const T& value) { Add_Bytes(&value, sizeof(T)); }
    std::uint64_t Get() const { return Value == 0 ? 1 : Value; } // 0 means "never rendered"
};

template <class T> void Erase_One(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The sort is stable, so cameras of equal depth keep the order in which they were added: depths 1,
// 0, 1 come out as the 0, then the two 1s as they stood.
std::vector<Camera*> Sorted_By_Depth(std::vector<Camera*> cameras) {
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    return cameras;
}

} // namespace

Renderer::Renderer(Runtime& runtime, Platform_Window& window, Renderer_Options options)
    : Owner(runtime), Window(window), Options(options) {
    Window.Make_Current();
    Cache = std::make_unique<Gl_Cache>();
    Scenes = std::make_unique<Scene_Pass>(*this, *Cache);
    Canvas_Drawer = std::make_unique<Canvas_Pass>(*Cache);
    Reader = std::make_unique<Buffered_Reader>(*Cache, Options.Pixel_Buffer_Reads);
    Direct_Reader = std::make_unique<Synchronous_Reader>(*Cache);
    Fences = std::make_unique<Frame_Fences>();
    Picture = std::make_unique<Window_Picture>();
    Default_Sprite_Material = std::make_shared<Material>(Find_Builtin_Shader("Sprite"));
    Default_Sprite_Material->Name = "Default_Sprite";
    Default_Sprite_Material->Set_State(Sprite_Render_State());
    Canvas.Set_Size(Window.Get_Drawable_Size());
    Register_Render_Types(runtime);
    Adopt_Enabled_Components();
    Hook = Owner.Add_Hook(e_Frame_Stage::Render, [this] { Render_Frame(); });
}

Renderer::~Renderer() {
    Owner.Remove_Hook(Hook);
    if (Options.Check_Partial_Redraws)
        Log_Info("Renderer: " + std::to_string(Total_Stats.Partial_Redraws_Checked) +
                 " partial redraws checked against whole redraws, " +
                 std::to_string(Total_Stats.Partial_Redraw_Faults) + " differed");
    // Components that outlive the renderer must not call back into it.
    for (Camera* camera : Cameras)
        camera->Last_Key = 0;
    // GL objects can only be deleted with their context current. The cache goes last because the
    // readers and passes were constructed with a reference to it.
    Window.Make_Current();
    Fences.reset();
    Picture.reset();
    Reader.reset();
    Direct_Reader.reset();
    Canvas_Drawer.reset();
    Scenes.reset();
    Cache.reset();
}

void Renderer::Adopt_Enabled_Components() {
    // Components enabled before the renderer existed could not register themselves.
    Scene_Manager& scenes = Owner.Get_Scenes();
    for (std::size_t i = 0; i < scenes.Get_Scene_Count(); ++i)
        for (const auto& root : scenes.Get_Scene_At(i)->Get_Root_Objects())
            root->Walk(
                [this](Scene_Object& object) {
                    for (const auto& component : object.Get_All_Components()) {
                        if (!component->Is_Created() || !component->Is_Active_And_Enabled()) continue;
                        Component* c = component.get();
                        if (auto* camera = dynamic_cast<Camera*>(c)) Add(*camera);
                        if (auto* mesh = dynamic_cast<Mesh_Renderer*>(c)) Add(*mesh);
                        if (auto* sprite = dynamic_cast<Sprite_Renderer*>(c)) Add(*sprite);
                        if (auto* light = dynamic_cast<Light*>(c)) Add(*light);
                        if (auto* source = dynamic_cast<Sprite_Source*>(c)) Add(*source);
                    }
                },
                false);
}

glm::ivec2 Renderer::Get_Window_Size() const {
    return Window.Get_Drawable_Size();
}

// The lists hold borrowed pointers and do not check for duplicates: each Add needs one Remove
// before the component is destroyed, or a later frame would follow a dangling pointer.
void Renderer::Add(Camera& camera) {
    Cameras.push_back(&camera);
}
void Renderer::Remove(Camera& camera) {
    Erase_One(Cameras, &camera);
    if (Scenes) Scenes->Forget(camera);
}
void Renderer::Add(Mesh_Renderer& renderer) {
    Meshes.push_back(&renderer);
}
void Renderer::Remove(Mesh_Renderer& renderer) {
    Erase_One(Meshes, &renderer);
}
void Renderer::Add(Sprite_Renderer& renderer) {
    Sprites.push_back(&renderer);
}
void Renderer::Remove(Sprite_Renderer& renderer) {
    Erase_One(Sprites, &renderer);
}
void Renderer::Add(Light& light) {
    Lights.push_back(&light);
}
void Renderer::Remove(Light& light) {
    Erase_One(Lights, &light);
}
void Renderer::Add(Sprite_Source& source) {
    Sources.push_back(&source);
}
void Renderer::Remove(Sprite_Source& source) {
    Erase_One(Sources, &source);
}

// Records a layer for a material, so that a later edit can mark just the layers it was noted on.
// Layers is a bit mask, so `layer` must be 0 to 31; layers 0 and 3 give 1 | 8 = 9.
void Renderer::Note_Material(const Material& material, int layer) {
    Material_Use& use = Material_Uses[&material];
    // A new material can get the address of a destroyed one. The differing life token then starts
    // the entry over, with the present version as its base and no layers.
    if (use.Life != material.Get_Life()) use = {material.Get_Life(), material.Get_Content_Version(), 0};
    use.Layers |= 1u << layer;
}

// Turns material edits into changes on the layers noted for them. It has to run before a
// Camera_Key is computed, since the keys see materials only through the tracker's sum.
void Renderer::Check_Materials() {
    Change_Tracker& changes = Owner.Get_Changes();
    for (auto it = Material_Uses.begin(); it != Material_Uses.end();) {
        // The life token is tested before the material pointer is dereferenced, as the material
        // may be gone.
        if (!it->second.Life->Alive) {
            it = Material_Uses.erase(it);
            continue;
        }
        const std::uint64_t version = it->first->Get_Content_Version();
        if (version != it->second.Content_Version) {
            it->second.Content_Version = version;
            changes.Bump_Mask(it->second.Layers);
        }
        ++it;
    }
}

std::uint64_t Renderer::Camera_Key(const Camera& camera, glm::ivec2 size) const {
    return Camera_Key(camera, size, camera.Culling_Mask);
}

// Hashes the camera, light and target settings along with the change sum of the layers in `mask`.
// A mask narrower than the camera's own leaves out changes on the other layers, which
// Render_Window uses to separate the view from its overlays.
std::uint64_t Renderer::Camera_Key(const Camera& camera, glm::ivec2 size, std::uint32_t mask) const {
    Key_Hash key;
    key.Add(Owner.Get_Changes().Sum(mask));
    key.Add_Value(camera.Get_View_Matrix());
    key.Add(static_cast<std::uint64_t>(camera.Projection));
    key.Add_Value(camera.Field_Of_View);
    key.Add_Value(camera.Orthographic_Half_Height);
    key.Add_Value(camera.Fit_Aspect);
    key.Add_Value(camera.Fit_Min_Height);
    key.Add_Value(camera.Near_Clip);
    key.Add_Value(camera.Far_Clip);
    key.Add_Value(camera.Clear_Color);
    key.Add(static_cast<std::uint64_t>(camera.Clear));
    key.Add(camera.Culling_Mask);
    key.Add(camera.Shadows);
    key.Add_Value(size);
    if (camera.Target) {
        key.Add(reinterpret_cast<std::uintptr_t>(camera.Target.get()));
        key.Add(camera.Target->Get_Version());
    }
    if (const Light* light = Get_Light()) {
        key.Add_Value(light->Get_Direction());
        key.Add_Value(light->Light_Color);
        key.Add_Value(light->Intensity);
        key.Add_Value(light->Ambient_Color);
        key.Add(light->Shadows);
        key.Add(static_cast<std::uint64_t>(light->Shadow_Map_Size));
        key.Add(static_cast<std::uint64_t>(light->Shadow_Filter_Resolution));
        key.Add_Value(light->Shadow_Strength);
        key.Add_Value(light->Shadow_Bias);
    }
    return key.Get();
}

// Returns true only if a new picture was drawn. Without `force` an unchanged key skips the camera;
// with it the key is ignored and a camera with a sprite frame is asked for a whole redraw.
bool Renderer::Render_Target_Camera(Camera& camera, bool force, Render_Stats& stats) {
    if (!camera.Target) return false;
    Check_Materials();
    Render_Target& target = *camera.Target;
    if (!force && camera.Last_Key == Camera_Key(camera, target.Get_Size())) {
        ++stats.Cameras_Skipped;
        return false;
    }
    const Gl_Target* gl = Cache->Target_Of(target);
    if (!gl) return false;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->Framebuffer);
    bool drawn = true;
    const std::uint64_t partial_before = stats.Partial_Redraws;
    if (camera.Sprite_Frame.Get())
        drawn = Scenes->Draw_Framed(camera, target, gl->Size,
                                    Options.Partial_Redraws && !force ? Scene_Pass::e_Framed::Partial
                                                                      : Scene_Pass::e_Framed::Whole,
                                    stats);
    else
        Scenes->Draw(camera, gl->Size, true, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!drawn) {
        // Only the frame moved (with the camera): the picture is what it was.
        ++stats.Cameras_Skipped;
        camera.Last_Key = Camera_Key(camera, target.Get_Size());
        return false;
    }
    // Raises the version, which is part of Camera_Key, so Last_Key has to be computed after it.
    // With version 5 before and 6 after, a key taken too early would not match next time, and the
    // camera would be redrawn every frame.
    target.Mark_Rendered();
    Scenes->Note_Rendered(camera, target);
    if (Options.Check_Partial_Redraws && stats.Partial_Redraws > partial_before)
        Check_Partial_Redraw(camera, target, stats);
    Reader->On_Rendered(target);
    ++camera.Render_Count;
    ++stats.Cameras_Rendered;
    camera.Last_Key = Camera_Key(camera, target.Get_Size());
    return true;
}

// Draws the same camera whole into a side target and compares its texels with the partial picture.
// A difference is counted and logged; the camera's own target keeps the partial picture.
void Renderer::Check_Partial_Redraw(Camera& camera, const Render_Target& target, Render_Stats& stats) {
    if (!Check_Target || Check_Target->Get_Size() != target.Get_Size() ||
        Check_Target->Stencil != target.Stencil) {
        Check_Target = std::make_shared<Render_Target>(target.Get_Width(), target.Get_Height());
        Check_Target->Stencil = target.Stencil;
    }
    const Gl_Target* gl = Cache->Target_Of(*Check_Target);
    if (!gl) return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->Framebuffer);
    // Thrown away, so the check does not add to the frame's counts.
    Render_Stats whole_stats;
    Scenes->Draw_Framed(camera, *Check_Target, gl->Size, Scene_Pass::e_Framed::Check, whole_stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    Check_Target->Mark_Rendered();
    const Cpu_Image partial = Direct_Reader->Read(target, 1);
    const Cpu_Image whole = Direct_Reader->Read(*Check_Target, 1);
    ++stats.Partial_Redraws_Checked;
    if (partial.Is_Empty() || whole.Is_Empty()) return;
    const std::vector<std::uint8_t>& a = partial.Get_Level(0).Texels;
    const std::vector<std::uint8_t>& b = whole.Get_Level(0).Texels;
    // Images of different size start above zero and so count as differing whatever the loop finds.
    std::size_t differing = a.size() == b.size() ? 0 : a.size() / 4 + 1;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) ++differing;
    if (differing == 0) return;
    ++stats.Partial_Redraw_Faults;
    Log_Error("Renderer: the partial redraw of camera \"" + camera.Get_Object().Name +
              "\" differs from a whole redraw at " + std::to_string(differing) + " texels");
}

// Draws the targetless Every_Frame cameras, their overlays and the canvas. Two keys decide the
// work: view_key covers the cameras without their overlay layers, and key adds the overlays and
// the canvas. If key is unchanged, a presenting call can return without drawing; if only view_key
// is unchanged, the kept picture can be copied and just the overlays and canvas drawn.
void Renderer::Render_Window(bool present) {
    std::vector<Camera*> main;
    for (Camera* camera : Cameras)
        if (!camera->Target && camera->Render_Mode == e_Camera_Render_Mode::Every_Frame)
            main.push_back(camera);
    main = Sorted_By_Depth(std::move(main));
    Check_Materials();
    const glm::ivec2 size = Window.Get_Drawable_Size();
    // The view apart from the overlays, then the overlays and the canvas.
    Key_Hash view_key, key;
    for (const Camera* camera : main) {
        view_key.Add(Camera_Key(*camera, size, camera->Culling_Mask & ~camera->Overlay_Mask));
        key.Add(Owner.Get_Changes().Sum(camera->Culling_Mask & camera->Overlay_Mask));
    }
    view_key.Add_Value(size);
    key.Add(view_key.Get());
    key.Add(Canvas.Get_Content_Hash());
    const bool needs_redraw = present && Window.Take_Needs_Redraw();
    if (present && Options.Skip_Unchanged_Window && !needs_redraw && key.Get() == Last_Window_Key) {
        Frame_Stats.Cameras_Skipped += main.size();
        return;
    }
    // A view that stood still since the last frame is drawn once more into the kept picture, and then
    // copied for as long as it stands; the overlays are drawn over the copy every time.
    const bool still = Options.Keep_Window_Picture && !main.empty() && view_key.Get() == Last_View_Key;
    Last_View_Key = view_key.Get();
    if (!still) Picture->Forget();
    // With a canvas changing over a still view, frame 1 draws straight to the window, frame 2
    // finds view_key repeated and draws into the picture, and frame 3 finds the picture held and
    // only copies it.
    const bool reused = still && Picture->Holds(Last_View_Key, size);
    // A result of 0 sends the drawing straight to the window, as 0 is the window's framebuffer;
    // the copy below is then skipped.
    const GLuint picture = still && !reused ? Picture->Begin(Last_View_Key, size) : 0;
    if (reused) {
        ++Frame_Stats.Window_Pictures_Reused;
        Frame_Stats.Cameras_Skipped += main.size();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, picture);
        if (main.empty()) {
            glViewport(0, 0, size.x, size.y);
            glClearColor(0, 0, 0, 1);
            Cache->State().Prepare_Clear();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (std::size_t i = 0; i < main.size(); ++i) {
            Camera& camera = *main[i];
            // Only the layers outside the overlay mask go into the picture, since overlays drawn
            // there would stay in every later copy. When drawing straight to the window, all the
            // camera's layers are drawn at once.
            Scenes->Draw(camera, size, i == 0, Frame_Stats,
                         picture ? camera.Culling_Mask & ~camera.Overlay_Mask : camera.Culling_Mask);
            ++camera.Render_Count;
            ++Frame_Stats.Cameras_Rendered;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (reused || picture) {
        Picture->Copy(*Cache);
        for (Camera* camera : main)
            if (camera->Culling_Mask & camera->Overlay_Mask)
                Scenes->Draw_Over(*camera, size, Frame_Stats, camera->Culling_Mask & camera->Overlay_Mask);
    }
    Canvas_Drawer->Draw(Canvas, size, Frame_Stats);
    if (present) {
        Window.Swap_Buffers();
        ++Frame_Stats.Presented;
        Last_Window_Key = key.Get();
    } else {
        Last_Window_Key = 0; // the back buffer now differs from what was presented
    }
}

// Off-screen cameras come first so that the window can sample their fresh pictures. Among them a
// lower Depth comes first, so a camera can sample a target drawn earlier in the same frame. The
// canvas is emptied after the window is drawn, so its content has to be added anew for each frame.
void Renderer::Render_Frame() {
    Window.Make_Current();
    Frame_Stats = {};
    Cache->Collect();
    Reader->On_Frame();
    std::vector<Camera*> off_screen;
    for (Camera* camera : Cameras)
        if (camera->Target && camera->Render_Mode == e_Camera_Render_Mode::Every_Frame)
            off_screen.push_back(camera);
    for (Camera* camera : Sorted_By_Depth(std::move(off_screen)))
        Render_Target_Camera(*camera, false, Frame_Stats);
    Render_Window(true);
    Reader->On_Frame_End();
    Fences->End_Frame(Options.Frames_In_Flight);
    Canvas.Clear();
    Canvas.Set_Size(Window.Get_Drawable_Size());
    Total_Stats.Add(Frame_Stats);
}

// Draws at once, whatever the camera's Render_Mode or key say, and without a swap. The counts go
// to Total_Stats alone, not to Frame_Stats.
void Renderer::Render_Camera(Camera& camera) {
    Window.Make_Current();
    Render_Stats stats;
    if (camera.Target) {
        Render_Target_Camera(camera, true, stats);
    } else {
        Check_Materials();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Scenes->Draw(camera, Window.Get_Drawable_Size(), true, stats);
        ++camera.Render_Count;
        ++stats.Cameras_Rendered;
        Last_Window_Key = 0; // the back buffer no longer holds the window's picture
    }
    Total_Stats.Add(stats);
}

void Renderer::Finish() {
    Window.Make_Current();
    glFinish();
}

Cpu_Image Renderer::Read_Back(const Render_Target& target, int level_count) {
    Window.Make_Current();
    return Reader->Read(target, level_count);
}

Cpu_Image Renderer::Read_Back_Level(const Render_Target& target, int level) {
    Window.Make_Current();
    return Reader->Read_Level(target, level);
}

Channel_Image Renderer::Read_Back_Channel(const Render_Target& target, int level, int channel) {
    Window.Make_Current();
    return Reader->Read_Channel(target, level, channel);
}

Cpu_Image Renderer::Read_Back_Synchronous(const Render_Target& target, int level_count) {
    Window.Make_Current();
    return Direct_Reader->Read(target, level_count);
}

void Renderer::Request_Read_Back(const Render_Target& target, std::function<void(const Cpu_Image&)> done) {
    Window.Make_Current();
    Reader->Request(target, std::move(done));
}

// Null brings back the default buffered reader; the assignment destroys the previous one.
void Renderer::Set_Target_Reader(std::unique_ptr<Target_Reader> reader) {
    Reader =
        reader ? std::move(reader) : std::make_unique<Buffered_Reader>(*Cache, Options.Pixel_Buffer_Reads);
}

// Draws the window picture, canvas included, without swapping it, and reads it from the back
// buffer. Because nothing was presented, Render_Window zeroes its stored key, and the next frame
// is not skipped as unchanged.
Cpu_Image Renderer::Capture_Window() {
    Window.Make_Current();
    Render_Window(false);
    const glm::ivec2 size = Window.Get_Drawable_Size();
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must be packed without padding to fit the x * y * 4 buffer: a row 3 pixels wide is 12
    // bytes, which an alignment of 8 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The window has no alpha to speak of: write it opaque.
    for (std::size_t i = 3; i < texels.size(); i += 4)
        texels[i] = 255;
    return Cpu_Image(size.x, size.y, std::move(texels), false);
}

// Renders the camera once into a temporary target of the given size by exchanging its Target, then
// puts back both the target and Last_Key. If the old key were not restored, the next frame would
// compare against the key of the temporary target and redraw for nothing.
Cpu_Image Renderer::Capture_Camera(Camera& camera, glm::ivec2 size) {
    Window.Make_Current();
    auto target = std::make_shared<Render_Target>(std::max(size.x, 1), std::max(size.y, 1));
    std::shared_ptr<Render_Target> own_target = std::exchange(camera.Target, target);
    const std::uint64_t own_key = camera.Last_Key;
    Render_Stats stats;
    Render_Target_Camera(camera, true, stats);
    Total_Stats.Add(stats);
    camera.Target = std::move(own_target);
    camera.Last_Key = own_key;
    const Cpu_Image read = Reader->Read(*target);
    if (read.Is_Empty()) return read;
    // One level, opaque: a photo has no use for the reduced levels or the clear colour's alpha.
    std::vector<std::uint8_t> texels = read.Get_Level(0).Texels;
    for (std::size_t i = 3; i < texels.size(); i += 4)
        texels[i] = 255;
    return Cpu_Image(read.Get_Width(), read.Get_Height(), std::move(texels), false);
}

bool Renderer::Save_Screenshot(const std::filesystem::path& file) {
    return Capture_Window().Write_Png(file);
}

bool Renderer::Save_Target_Png(const Render_Target& target, const std::filesystem::path& file) {
    return Read_Back(target).Write_Png(file);
}

// Returns the renderer already installed, if there is one, and then ignores `options`. Otherwise
// it finds or installs the platform and returns null when there is no open window, so callers have
// to check the result. On success the runtime holds the renderer as a service.
Renderer* Install_Renderer(Runtime& runtime, Renderer_Options options) {
    if (Renderer* existing = runtime.Find_Service<Renderer>()) return existing;
    Platform* platform = runtime.Find_Service<Platform>();
    if (!platform) platform = Install_Platform(runtime);
    if (!platform || !platform->Is_Open()) {
        Log_Error("Install_Renderer: no window with a GL context, nothing will be drawn");
        return nullptr;
    }
    return &runtime.Add_Service<Renderer>(runtime, platform->Get_Window(), options);
}

} // namespace Engine

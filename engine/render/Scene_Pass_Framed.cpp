// Scene_Pass: drawing an off-screen camera's sprites in its sprite frame's space, whole or in part.
#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Scene_Pass.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Engine {

namespace {

struct Hash {
    std::uint64_t Value = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) { Value ^= v + 0x9e3779b97f4a7c15ull + (Value << 6) + (Value >> 2); }
    void Add(float v) {
        std::uint32_t bits = 0; // std::bit_cast is missing from the browser toolchain's library
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const glm::mat4& m) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                Add(m[c][r]);
    }
    void Add(const glm::vec4& v) {
        for (int i = 0; i < 4; ++i)
            Add(v[i]);
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
};

glm::mat4 Local_Matrix(const Node& node) {
    return glm::translate(glm::mat4(1.0f), node.Get_Local_Position()) *
           glm::mat4_cast(node.Get_Local_Rotation()) * glm::scale(glm::mat4(1.0f), node.Get_Local_Scale());
}

// The node's pose in the frame node's space, from the local poses between them alone (so it is the same
// bits whenever those poses are, however the frame itself moves); false when frame is not above node.
bool Pose_In_Frame(const Node& node, const Node& frame, glm::mat4& pose) {
    pose = glm::mat4(1.0f);
    for (const Node* at = &node; at != &frame; at = at->Get_Parent()) {
        if (!at) return false;
        pose = Local_Matrix(*at) * pose;
    }
    return true;
}

// The camera's pose in the frame's space on a grid of 2^-16: the two are usually turned together, and the
// rounding noise of the two world poses must not count as a move.
glm::mat4 Snapped(const glm::mat4& m) {
    glm::mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c][r] = std::round(m[c][r] * 65536.0f) / 65536.0f;
    return out;
}

bool Reads_Scene_State(const Gl_Program& program) {
    for (const char* name : {"u_Time", "u_Camera_Position", "u_Light_Direction", "u_Light_Color",
                             "u_Ambient_Color", "u_Shadow_Map", "u_View", "u_Shadow_Matrix"})
        if (program.Find(name)) return true;
    return false;
}

} // namespace

bool Scene_Pass::Frame_Items(const Camera& camera, glm::ivec2 size, std::vector<Sprite_Picture::Item>& items,
                             std::uint64_t& setup) {
    const Scene_Object* frame_object = camera.Sprite_Frame.Get();
    if (!frame_object || !Opaque.empty()) return false;
    const Node& frame = frame_object->Get_Node();
    const glm::mat4 camera_pose =
        Snapped(glm::inverse(frame.Get_World_Matrix()) * camera.Get_Node().Get_World_Matrix());
    Frame.View = glm::inverse(camera_pose);
    Frame.View_Projection = Frame.Projection * Frame.View;
    items.clear();
    items.reserve(Transparent.size());
    for (Render_Item& item : Transparent) {
        if (item.Shape || !item.Source || Reads_Scene_State(*item.Program)) return false;
        glm::mat4 pose;
        if (!Pose_In_Frame(*item.Source, frame, pose)) return false;
        item.Model = glm::scale(pose, glm::vec3(item.Sprite_Size, 1.0f)); // as Collect scales the world pose
        Hash signature;
        signature.Add(item.Model);
        signature.Add(item.Tint);
        signature.Add(item.Look);
        signature.Add(item.Look->Get_Content_Version());
        signature.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(item.Look->Get_Render_Queue())));
        signature.Add(item.Sprite_Texture);
        signature.Add(item.Sprite_Texture ? item.Sprite_Texture->Get_Version() : 0);
        signature.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(item.Sorting_Order)));
        signature.Add(item.Program);
        items.push_back(
            {item.Serial, signature.Value, Sprite_Footprint(Frame.View_Projection, item.Model, size)});
    }
    Hash key;
    key.Add(Frame.View_Projection);
    key.Add(camera.Clear_Color);
    key.Add(static_cast<std::uint64_t>(camera.Clear));
    key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.x)) << 32 |
            static_cast<std::uint32_t>(size.y));
    setup = key.Value;
    return true;
}

bool Scene_Pass::Draw_Framed(Camera& camera, const Render_Target& target, glm::ivec2 size, e_Framed mode,
                             Render_Stats& stats) {
    Collect(camera, camera.Culling_Mask);
    Set_Frame_Uniforms(camera, size);
    std::vector<Sprite_Picture::Item> items;
    std::uint64_t setup = 0;
    if (!Frame_Items(camera, size, items, setup)) {
        // Not all sprites below the frame: drawn as any camera, and no picture kept.
        if (mode != e_Framed::Check) Pictures.erase(&camera);
        Draw(camera, size, true, stats);
        return true;
    }
    if (mode == e_Framed::Check) {
        glViewport(0, 0, size.x, size.y);
        Current_Program = nullptr;
        Clear(camera);
        Draw_Transparent(stats);
        glBindVertexArray(0);
        return true;
    }
    // A stencil buffer switched on or off drops the target's picture without a render.
    setup ^= target.Stencil ? 0x5bd1e9955bd1e995ull : 0;
    Sprite_Picture& picture = Pictures[&camera];
    std::vector<Pixel_Rect> rects;
    bool whole = mode != e_Framed::Partial || camera.Clear != e_Camera_Clear::Color_And_Depth ||
                 !picture.Holds(setup, target);
    if (!whole) {
        rects = Merge_Rects(picture.Find_Changes(items));
        if (rects.empty()) return false; // the target holds this picture already
        long long area = 0;
        for (const Pixel_Rect& rect : rects)
            area += rect.Get_Area();
        // Past half the target a whole redraw costs less than the rects' sprites drawn again.
        whole = area * 2 > static_cast<long long>(size.x) * size.y;
    }
    glViewport(0, 0, size.x, size.y);
    Current_Program = nullptr;
    if (whole) {
        Clear(camera);
        Draw_Transparent(stats);
    } else {
        // Every rect's sprites, one after the other, in one upload.
        std::vector<Render_Item> all;
        all.swap(Transparent);
        std::vector<std::size_t> starts;
        for (const Pixel_Rect& rect : rects) {
            starts.push_back(Transparent.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                if (items[i].Rect.Overlaps(rect)) Transparent.push_back(all[i]);
        }
        starts.push_back(Transparent.size());
        Upload_Instances();
        for (std::size_t r = 0; r < rects.size(); ++r) {
            const Pixel_Rect& rect = rects[r];
            Cache.State().Prepare_Clear();
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect.X0, rect.Y0, rect.X1 - rect.X0, rect.Y1 - rect.Y0);
            glClearColor(camera.Clear_Color.r, camera.Clear_Color.g, camera.Clear_Color.b,
                         camera.Clear_Color.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            Draw_Transparent_Range(starts[r], starts[r + 1], stats);
        }
        glDisable(GL_SCISSOR_TEST);
        Transparent.swap(all);
        ++stats.Partial_Redraws;
    }
    glBindVertexArray(0);
    picture.Store(setup, target, items);
    return true;
}

void Scene_Pass::Note_Rendered(const Camera& camera, const Render_Target& target) {
    auto it = Pictures.find(&camera);
    if (it != Pictures.end()) it->second.Note_Version(target);
}

} // namespace Engine

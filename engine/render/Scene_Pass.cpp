/*
 * Draws what a camera sees on a set of layers: collects items from the renderer's registered
 * components, sorts them, and issues OpenGL ES calls through the shared cache. Draw and Draw_Over
 * both start with Collect, which fills the Opaque and Transparent lists, then Set_Frame_Uniforms,
 * which fills Frame; the drawing methods read these members, so that order must hold. Opaque
 * meshes go first, then the transparent list, where consecutive sprites that share material,
 * texture and sorting order become one run. Items hold plain pointers into meshes, materials and
 * textures, so they serve only the pass that collected them.
 */
#include "engine/render/internal/Scene_Pass.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/render/Sprite_Source.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace Engine {

namespace {

// Names such as "u_View" belong to the pass itself, which sets them per frame or per item;
// Apply_Material uses this to leave them alone. At least one character must follow the prefix, so
// "u_" alone does not count.
bool Starts_With_U(const std::string& name) {
    return name.size() > 2 && name[0] == 'u' && name[1] == '_';
}

// Converts a material's value to the type the shader declares. A number spreads over all
// components (int 3 into a vec4 gives 3, 3, 3, 3), a colour given to a scalar yields its red, and
// a missing value or a texture gives zero. The uniform's program must be current, since glUniform
// acts on that one.
void Set_Uniform(const Gl_Uniform& u, const Material_Value* value) {
    const float* f = value ? std::get_if<float>(value) : nullptr;
    const int* i = value ? std::get_if<int>(value) : nullptr;
    const Color* c = value ? std::get_if<Color>(value) : nullptr;
    const float scalar = f ? *f : i ? static_cast<float>(*i) : c ? c->x : 0.0f;
    const glm::vec4 vector = c ? *c : glm::vec4(scalar);
    switch (u.Type) {
    case GL_FLOAT:
        glUniform1f(u.Location, scalar);
        break;
    case GL_FLOAT_VEC2:
        glUniform2f(u.Location, vector.x, vector.y);
        break;
    case GL_FLOAT_VEC3:
        glUniform3f(u.Location, vector.x, vector.y, vector.z);
        break;
    case GL_FLOAT_VEC4:
        glUniform4f(u.Location, vector.x, vector.y, vector.z, vector.w);
        break;
    case GL_INT:
    case GL_BOOL:
        // An int goes through untouched, because the float copy would round values above 2^24; a
        // float is cut toward zero, so 2.7 becomes 2.
        glUniform1i(u.Location, i ? *i : static_cast<int>(scalar));
        break;
    // Other uniform types, matrices for example, keep the value they have in the program.
    default:
        break;
    }
}

} // namespace

Scene_Pass::Scene_Pass(Renderer& renderer, Gl_Cache& cache) : Owner(renderer), Cache(cache), Shadows(cache) {}

// Picks the program for a material. A shader with Constants is looked up by their values as well,
// listed in the order of shader.Constants; a constant the material lacks, or holds as something
// other than a number, counts as 0. The material must have a shader, which Collect checks first,
// and a null result makes Collect skip the item.
const Gl_Program* Scene_Pass::Program_For(const Material& material) {
    const Shader& shader = *material.Get_Shader();
    if (shader.Constants.empty()) return Cache.Program_Of(shader);
    Constant_Values.clear();
    for (const std::string& name : shader.Constants) {
        const Material_Value* value = material.Find(name);
        float number = 0.0f;
        if (const auto* f = value ? std::get_if<float>(value) : nullptr) number = *f;
        if (const auto* i = value ? std::get_if<int>(value) : nullptr) number = static_cast<float>(*i);
        Constant_Values.push_back(number);
    }
    return Cache.Program_Of(shader, Constant_Values);
}

// Rebuilds both lists from the components whose layer bit is set in mask: layer 5 is seen when
// mask contains 0x20. A mesh gives one item per usable material slot, a sprite one item, and a
// source one per instance. Materials are reported to Owner.Note_Material only once they are known
// to have a program, so skipped ones are not noted.
void Scene_Pass::Collect(Camera& camera, std::uint32_t mask) {
    Opaque.clear();
    Transparent.clear();
    const glm::mat4 view = camera.Get_View_Matrix();
    auto visible = [mask](const Component& component) {
        return ((mask >> component.Get_Object().Get_Layer()) & 1u) != 0;
    };
    for (Mesh_Renderer* renderer : Owner.Meshes) {
        if (!visible(*renderer) || !renderer->Get_Mesh()) continue;
        const Mesh& mesh = *renderer->Get_Mesh();
        const auto submeshes = static_cast<std::uint32_t>(mesh.Get_Submeshes().size());
        if (submeshes == 0) continue;
        const glm::mat4& model = renderer->Get_Node().Get_World_Matrix();
        const glm::vec3 centre = (mesh.Get_Bounds_Min() + mesh.Get_Bounds_Max()) * 0.5f;
        // View space looks down negative z, so the sign is turned to make depth grow away from the
        // camera: a centre at z = -4 gets depth 4. One depth serves all submeshes of the mesh.
        const float view_depth = -(view * model * glm::vec4(centre, 1.0f)).z;
        const auto& materials = renderer->Get_Materials();
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            Material* material = materials[slot].get();
            if (!material || !material->Get_Shader() || material->Get_Shader()->Input != e_Shader_Input::Mesh)
                continue;
            const Gl_Program* program = Program_For(*material);
            if (!program) continue;
            Owner.Note_Material(*material, renderer->Get_Object().Get_Layer());
            Render_Item item;
            item.Model = model;
            item.View_Depth = view_depth;
            item.Shape = &mesh;
            // Slots beyond the last submesh draw that last one again: with 2 submeshes and 3
            // materials, slots 0, 1 and 2 draw submeshes 0, 1 and 1. The check for zero submeshes
            // above keeps the subtraction from wrapping round.
            item.Submesh = std::min(static_cast<std::uint32_t>(slot), submeshes - 1);
            item.Look = material;
            item.Program = program;
            item.Cast_Shadows = renderer->Get_Cast_Shadows();
            item.Receive_Shadows = renderer->Get_Receive_Shadows();
            (material->Get_State().Blend == e_Blend_Mode::Opaque ? Opaque : Transparent).push_back(item);
        }
    }
    for (Sprite_Renderer* renderer : Owner.Sprites) {
        if (!visible(*renderer) || !renderer->Get_Sprite()) continue;
        Sprite& sprite = *renderer->Get_Sprite();
        Material* material =
            renderer->Get_Material() ? renderer->Get_Material().get() : Owner.Default_Sprite_Material.get();
        if (!material->Get_Shader() || material->Get_Shader()->Input != e_Shader_Input::Sprite) continue;
        const Gl_Program* program = Program_For(*material);
        if (!program) continue;
        Owner.Note_Material(*material, renderer->Get_Object().Get_Layer());
        Render_Item item;
        // The sprite's size is scaled in on the local side, before the node's own transform, so
        // the shared quad needs no size of its own. Shape is not set here: an item without a Shape
        // is treated as a sprite in the rest of the pass.
        item.Model = glm::scale(renderer->Get_Node().Get_World_Matrix(), glm::vec3(sprite.Size, 1.0f));
        item.Look = material;
        item.Program = program;
        item.Sprite_Texture = sprite.Get_Texture().get();
        item.Tint = renderer->Get_Color();
        item.Sorting_Order = renderer->Get_Sorting_Order();
        item.Serial = renderer->Get_Enable_Serial();
        item.Source = &renderer->Get_Node();
        item.Sprite_Size = sprite.Size;
        // Sprites go into this list even when their material is opaque; Apply_States then gives
        // them alpha blending.
        Transparent.push_back(item);
    }
    // Camera-facing sources: each instance's quad spans the view's right and up.
    const glm::mat4 camera_pose = glm::inverse(camera.Get_View_Matrix());
    // The columns of the inverse view matrix are the camera's axes in world space. The third
    // points from the scene back toward the viewer, as view space looks down negative z.
    const glm::vec3 right = glm::vec3(camera_pose[0]), up = glm::vec3(camera_pose[1]),
                    facing = glm::vec3(camera_pose[2]);
    for (Sprite_Source* source : Owner.Sources) {
        const Scene_Object& object = source->Get_Source_Object();
        Sprite* sprite = source->Get_Source_Sprite();
        if (((mask >> object.Get_Layer()) & 1u) == 0 || !sprite || source->Get_Instances().empty()) continue;
        Material* material = source->Get_Source_Material() ? source->Get_Source_Material()
                                                           : Owner.Default_Sprite_Material.get();
        if (!material->Get_Shader() || material->Get_Shader()->Input != e_Shader_Input::Sprite) continue;
        const Gl_Program* program = Program_For(*material);
        if (!program) continue;
        Owner.Note_Material(*material, object.Get_Layer());
        Texture* texture = sprite->Get_Texture().get();
        for (const Sprite_Source::Instance& instance : source->Get_Instances()) {
            const float angle = glm::radians(instance.Rotation);
            const float c = std::cos(angle), s = std::sin(angle);
            const glm::vec2 size = instance.Size * sprite->Size;
            Render_Item item;
            // The columns are the quad's turned and sized x and y axes, its normal and its
            // position. At 90 degrees c is 0 and s is 1, so x runs along up and y along minus
            // right, a counterclockwise turn on screen. The position is used as a world position;
            // the source object's own transform is not applied.
            item.Model = glm::mat4(glm::vec4((right * c + up * s) * size.x, 0.0f),
                                   glm::vec4((up * c - right * s) * size.y, 0.0f), glm::vec4(facing, 0.0f),
                                   glm::vec4(instance.Position, 1.0f));
            item.Look = material;
            item.Program = program;
            item.Sprite_Texture = texture;
            item.Tint = instance.Tint;
            item.Sorting_Order = source->Get_Source_Sorting_Order();
            // All instances of a source share one serial, so they compare equal and the stable
            // sort keeps them in the source's order.
            item.Serial = source->Get_Source_Serial();
            Transparent.push_back(item);
        }
    }
    // Front to back by each mesh's centre, so that the depth test spares the fragments hidden behind
    // nearer meshes (on a software renderer a covered fragment of the lit shader costs as much as a shown
    // one; the cake top hides most of the plate and the turntable); equal depths (a mesh's submeshes)
    // grouped by program, in the order the programs were made, and otherwise in collection order: an
    // order taken from heap addresses made surfaces at equal depth draw differently from run to run, so
    // two runs with one seed could end on different pictures.
    std::stable_sort(Opaque.begin(), Opaque.end(), [](const Render_Item& a, const Render_Item& b) {
        if (a.View_Depth != b.View_Depth) return a.View_Depth < b.View_Depth;
        return a.Program->Id < b.Program->Id;
    });
    // Sorting order decides first, then the render queue. Material and texture come before the
    // serial so that sprites sharing both stand next to each other and can form one run; the
    // serial orders only items equal in all the rest. View_Depth plays no part, so overlaps that
    // need a certain order must get it from the sorting order or the queue.
    std::stable_sort(Transparent.begin(), Transparent.end(), [](const Render_Item& a, const Render_Item& b) {
        if (a.Sorting_Order != b.Sorting_Order) return a.Sorting_Order < b.Sorting_Order;
        if (a.Look->Get_Render_Queue() != b.Look->Get_Render_Queue())
            return a.Look->Get_Render_Queue() < b.Look->Get_Render_Queue();
        if (a.Look != b.Look) return a.Look < b.Look;
        if (a.Sprite_Texture != b.Sprite_Texture) return a.Sprite_Texture < b.Sprite_Texture;
        return a.Serial < b.Serial;
    });
}

// Fills Frame for one camera and picture size. It must run before the first Use_Program of the
// pass, which copies Frame into the program, and before the shadow map is rendered, because it
// resets Frame.Shadow.
void Scene_Pass::Set_Frame_Uniforms(const Camera& camera, glm::ivec2 size) {
    // 1920 by 1080 gives about 1.78; a height of zero falls back to 1 instead of dividing by it.
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    Frame.View = camera.Get_View_Matrix();
    Frame.Projection = camera.Get_Projection_Matrix(aspect);
    Frame.View_Projection = Frame.Projection * Frame.View;
    Frame.Camera_Position = camera.Get_Node().Get_World_Position();
    Frame.Time = static_cast<float>(Owner.Get_Runtime().Get_Time().Game_Time);
    const Light* light = Owner.Get_Light();
    if (light) {
        Frame.Light_Direction = light->Get_Direction();
        // Intensity scales the direct light only; the ambient colour is taken as it is.
        Frame.Light_Color = glm::vec3(light->Light_Color) * light->Intensity;
        Frame.Ambient_Color = glm::vec3(light->Ambient_Color);
    } else {
        // No light in the scene: a soft default from above and in front.
        Frame.Light_Direction = glm::normalize(glm::vec3(-0.3f, -1.0f, -0.5f));
        Frame.Light_Color = glm::vec3(0.55f);
        Frame.Ambient_Color = glm::vec3(0.6f);
    }
    // Drops the shadow data of the previous pass, so that a camera drawn without shadows does not
    // use another camera's map. Draw fills it in again when there is something to cast.
    Frame.Shadow = Shadow_Map::Frame{};
}

void Scene_Pass::Clear(const Camera& camera) {
    // glClear obeys the write masks left by earlier draws, so the state has to be prepared before
    // any clear, whichever branch follows.
    Cache.State().Prepare_Clear();
    if (camera.Clear != e_Camera_Clear::Nothing) {
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (camera.Clear == e_Camera_Clear::Color_And_Depth) {
            glClearColor(camera.Clear_Color.r, camera.Clear_Color.g, camera.Clear_Color.b,
                         camera.Clear_Color.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    } else {
        // Colour and stencil stay, but depth still goes, so that what was drawn before cannot hide
        // this camera's items.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Draws a whole view into the framebuffer that is bound. With clear off the camera's own clear
// mode is ignored and only depth is cleared, which puts the view on top of the colours already
// there.
void Scene_Pass::Draw(Camera& camera, glm::ivec2 size, bool clear, Render_Stats& stats, std::uint32_t mask) {
    Collect(camera, mask);
    Set_Frame_Uniforms(camera, size);
    const Light* light = Owner.Get_Light();
    // The light and the camera must both allow shadows, and at least one collected opaque item
    // must cast them. Transparent meshes do not count, and neither do meshes on layers outside
    // mask, since they were never collected.
    const bool shadows =
        light && light->Shadows && camera.Shadows &&
        std::any_of(Opaque.begin(), Opaque.end(), [](const Render_Item& item) { return item.Cast_Shadows; });
    if (shadows) Frame.Shadow = Shadows.Render(*light, Opaque, Owner.Get_Options().Reuse_Shadow_Maps, stats);

    // Set after the shadow step, so that the picture's own size holds whatever viewport that step
    // used.
    glViewport(0, 0, size.x, size.y);
    if (clear) {
        Clear(camera);
    } else {
        Cache.State().Prepare_Clear();
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Forgetting the program makes the first Use_Program bind it and upload Frame again. Without
    // this, a program left from the previous pass would keep the old camera's matrices.
    Current_Program = nullptr;
    Draw_Opaque(stats);
    Draw_Transparent(stats);
    // Unbinding keeps later buffer calls from changing the last mesh's or quad's vertex array,
    // which records its index buffer binding.
    glBindVertexArray(0);
}

void Scene_Pass::Draw_Over(Camera& camera, glm::ivec2 size, Render_Stats& stats, std::uint32_t mask) {
    Collect(camera, mask);
    Set_Frame_Uniforms(camera, size);
    glViewport(0, 0, size.x, size.y);
    Current_Program = nullptr;
    Draw_Opaque(stats);
    Draw_Transparent(stats);
    glBindVertexArray(0);
}

// Binds the program and gives it the frame's values. Uniforms are stored per program, so each
// switch uploads them, while a repeated call for the current program returns at once; Frame must
// therefore not change in the middle of a pass. Uniforms the program does not have are skipped.
void Scene_Pass::Use_Program(const Gl_Program& program) {
    if (Current_Program == &program) return;
    Current_Program = &program;
    glUseProgram(program.Id);
    auto matrix4 = [&](const char* name, const glm::mat4& value) {
        if (const Gl_Uniform* u = program.Find(name))
            glUniformMatrix4fv(u->Location, 1, GL_FALSE, glm::value_ptr(value));
    };
    auto vector3 = [&](const char* name, const glm::vec3& value) {
        if (const Gl_Uniform* u = program.Find(name)) glUniform3fv(u->Location, 1, glm::value_ptr(value));
    };
    auto scalar = [&](const char* name, float value) {
        if (const Gl_Uniform* u = program.Find(name)) glUniform1f(u->Location, value);
    };
    matrix4("u_View", Frame.View);
    matrix4("u_Projection", Frame.Projection);
    matrix4("u_View_Projection", Frame.View_Projection);
    matrix4("u_Shadow_Matrix", Frame.Shadow.Matrix);
    vector3("u_Camera_Position", Frame.Camera_Position);
    vector3("u_Light_Direction", Frame.Light_Direction);
    vector3("u_Light_Color", Frame.Light_Color);
    vector3("u_Ambient_Color", Frame.Ambient_Color);
    scalar("u_Shadow_Strength", Frame.Shadow.Strength);
    scalar("u_Shadow_Bias", Frame.Shadow.Bias);
    scalar("u_Time", Frame.Time);
    if (const Gl_Uniform* u = program.Find("u_Shadow_Texel"))
        glUniform2f(u->Location, Frame.Shadow.Texel.x, Frame.Shadow.Texel.y);
    if (const Gl_Uniform* u = program.Find("u_Shadow_Map")) {
        // Bound again at each switch, since materials of the program used before may have put
        // their own texture on the same unit. Apply_Material skips this sampler because of its
        // prefix.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u->Unit));
        glBindTexture(GL_TEXTURE_2D, Shadows.Get_Texture());
    }
}

// Walks the program's uniforms rather than the material's values, so a uniform the material does
// not name is reset to zero or to white instead of keeping the last material's value. Use_Program
// must have made the program current.
void Scene_Pass::Apply_Material(const Gl_Program& program, const Material& material, Texture* main_texture) {
    for (const auto& [name, uniform] : program.Uniforms) {
        if (Starts_With_U(name)) continue;
        const Material_Value* value = material.Find(name);
        if (uniform.Unit >= 0) {
            // White is the fallback for a missing or null texture, or a target the cache has no
            // entry for; multiplying by it leaves a colour unchanged.
            GLuint texture = Cache.White_Texture();
            // The sprite's texture is used only when the material sets no _MainTex itself; a
            // material that does set one wins over the sprite.
            if (name == "_MainTex" && main_texture && !material.Find(name))
                texture = Cache.Texture_Of(*main_texture);
            else if (value) {
                if (const auto* t = std::get_if<std::shared_ptr<Texture>>(value); t && *t)
                    texture = Cache.Texture_Of(**t);
                if (const auto* r = std::get_if<std::shared_ptr<Render_Target>>(value); r && *r)
                    if (const Gl_Target* target = Cache.Target_Of(**r)) texture = target->Color;
            }
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.Unit));
            glBindTexture(GL_TEXTURE_2D, texture);
        } else {
            Set_Uniform(uniform, value);
        }
    }
}

void Scene_Pass::Apply_States(const Material& material, bool sprite) {
    // Works on a copy, so the overrides for sprites never reach the material, which a mesh may
    // share. Without culling a sprite mirrored by a negative scale still shows, and without depth
    // writes a sprite's see-through corners do not hide what is drawn after it.
    Render_State state = material.Get_State();
    if (sprite) {
        if (state.Blend == e_Blend_Mode::Opaque) state.Blend = e_Blend_Mode::Alpha;
        state.Cull = e_Cull_Mode::None;
        state.Depth_Write = false;
    }
    Cache.State().Apply(state);
}

void Scene_Pass::Draw_Opaque(Render_Stats& stats) {
    // Remembers the last material so that neighbouring items sharing it skip the uniform and state
    // work. The list is ordered by depth first, so a material can come up several times and is
    // then applied again.
    const Material* applied = nullptr;
    for (const Render_Item& item : Opaque) {
        Use_Program(*item.Program);
        if (applied != item.Look || Current_Program != item.Program) {
            Apply_Material(*item.Program, *item.Look, nullptr);
            Apply_States(*item.Look, false);
            applied = item.Look;
        }
        Draw_Mesh_Item(item, stats);
    }
}

void Scene_Pass::Draw_Mesh_Item(const Render_Item& item, Render_Stats& stats) {
    if (const Gl_Uniform* u = item.Program->Find("u_Model"))
        glUniformMatrix4fv(u->Location, 1, GL_FALSE, glm::value_ptr(item.Model));
    if (const Gl_Uniform* u = item.Program->Find("u_Normal_Matrix")) {
        // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
        // scale of (2, 1, 1) multiplies a normal's x by 0.5, not by 2. The result is not of unit
        // length.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.Model)));
        glUniformMatrix3fv(u->Location, 1, GL_FALSE, glm::value_ptr(normal));
    }
    // Set for each mesh, because the value stays in the program: after a mesh that receives no
    // shadows, the next one needs the frame's strength back.
    if (const Gl_Uniform* u = item.Program->Find("u_Shadow_Strength"))
        glUniform1f(u->Location, item.Receive_Shadows ? Frame.Shadow.Strength : 0.0f);
    // A mirroring scale turns the winding over.
    glFrontFace(glm::determinant(glm::mat3(item.Model)) < 0.0f ? GL_CW : GL_CCW);
    const Gl_Mesh* mesh = Cache.Mesh_Of(*item.Shape);
    const Mesh::Submesh& part = item.Shape->Get_Submeshes()[item.Submesh];
    glBindVertexArray(mesh->Vao);
    // The offset is in bytes and the indices are 32 bits wide, so a First_Index of 36 starts at
    // byte 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.Index_Count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.First_Index) * 4));
    // Sprites and later draws do not set the winding, so it goes back to the default here.
    glFrontFace(GL_CCW);
    ++stats.Draw_Calls;
    ++stats.Meshes;
}

// Draws count sprites starting at sprite number first of the uploaded buffer. OpenGL ES 3.0 has no
// base instance for a draw, so the instance attributes are pointed at the run's first record
// instead.
void Scene_Pass::Draw_Sprite_Run(const Gl_Program& program, std::size_t first, std::size_t count,
                                 Render_Stats& stats) {
    (void)program;
    // One record is a 4 by 4 matrix and a colour, 20 floats or 80 bytes, in the layout
    // Upload_Instances writes. For first = 3 the matrix starts at byte 240 and the colour at 240 +
    // 64 = 304.
    constexpr GLsizei stride = 20 * sizeof(float);
    glBindVertexArray(Cache.Quad_Vao());
    // glVertexAttribPointer captures the buffer bound at that moment, so this bind must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, Cache.Instance_Buffer());
    const std::uintptr_t base = first * stride;
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(Attr_Instance_Model + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    glVertexAttribPointer(Attr_Instance_Color, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats.Draw_Calls;
    if (count > 1 || Owner.Get_Options().Instancing) ++stats.Instanced_Draws;
    stats.Sprites += count;
}

void Scene_Pass::Draw_Transparent(Render_Stats& stats) {
    Upload_Instances();
    Draw_Transparent_Range(0, Transparent.size(), stats);
}

// Packs the sprites of Transparent in list order and leaves meshes out, so a sprite's record
// number is the count of sprites before it, not its list index. It must run after Collect and
// before Draw_Transparent_Range; the next upload replaces the whole contents.
void Scene_Pass::Upload_Instances() {
    // All sprite instances of the pass go up in one buffer; each run then points into it.
    Instance_Data.clear();
    for (const Render_Item& item : Transparent) {
        if (item.Shape) continue;
        const float* m = glm::value_ptr(item.Model);
        Instance_Data.insert(Instance_Data.end(), m, m + 16);
        Instance_Data.insert(Instance_Data.end(), {item.Tint.r, item.Tint.g, item.Tint.b, item.Tint.a});
    }
    if (!Instance_Data.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, Cache.Instance_Buffer());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Instance_Data.size() * sizeof(float)),
                     Instance_Data.data(), GL_STREAM_DRAW);
    }
}

// Draws the items from first up to, but not including, last, which must not exceed the list's
// size. Runs stop at last, so a run that crosses the border is drawn in two parts.
void Scene_Pass::Draw_Transparent_Range(std::size_t first, std::size_t last, Render_Stats& stats) {
    const bool instancing = Owner.Get_Options().Instancing;
    // Turns the list index into a record number: with sprite, mesh, sprite, sprite and first = 2,
    // the first item drawn is record 1.
    std::size_t sprite_index = 0;
    for (std::size_t i = 0; i < first; ++i)
        if (!Transparent[i].Shape) ++sprite_index;
    for (std::size_t i = first; i < last;) {
        const Render_Item& item = Transparent[i];
        Use_Program(*item.Program);
        Apply_Material(*item.Program, *item.Look, item.Sprite_Texture);
        Apply_States(*item.Look, item.Shape == nullptr);
        if (item.Shape) {
            Draw_Mesh_Item(item, stats);
            ++i;
            continue;
        }
        // A run of sprites sharing material and texture: one instanced draw (or one draw each).
        std::size_t end = i + 1;
        // Checking the neighbours is enough, because the sort has put equal items together. The
        // program needs no test of its own, as it follows from the material.
        while (end < last && !Transparent[end].Shape && Transparent[end].Look == item.Look &&
               Transparent[end].Sprite_Texture == item.Sprite_Texture &&
               Transparent[end].Sorting_Order == item.Sorting_Order)
            ++end;
        const std::size_t count = end - i;
        if (instancing) {
            Draw_Sprite_Run(*item.Program, sprite_index, count, stats);
        } else {
            for (std::size_t k = 0; k < count; ++k)
                Draw_Sprite_Run(*item.Program, sprite_index + k, 1, stats);
        }
        // Moves on by sprites only; the mesh branch above leaves it alone, since meshes have no
        // record in the buffer.
        sprite_index += count;
        i = end;
    }
}

} // namespace Engine

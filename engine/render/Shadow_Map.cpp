#include "engine/render/internal/Shadow_Map.h"

#include "engine/render/internal/Shadow_Box.h"

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace Engine {

Shadow_Map::Shadow_Map(Gl_Cache& cache) : Cache(cache) {
    glGenTextures(1, &Texture);
    glGenFramebuffers(1, &Framebuffer);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    Size = 1;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Texture, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Shadow_Map::~Shadow_Map() {
    glDeleteFramebuffers(1, &Framebuffer);
    glDeleteTextures(1, &Texture);
}

namespace {

// Everything the map's picture and its fit depend on.
std::uint64_t Map_Key(const Light& light, const std::vector<Render_Item>& opaque) {
    std::uint64_t value = 0xcbf29ce484222325ull;
    const auto add = [&value](std::uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
    };
    const auto add_floats = [&add](const float* f, int count) {
        for (int i = 0; i < count; ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, f + i, 4);
            add(bits);
        }
    };
    const glm::vec3 direction = light.Get_Direction();
    add_floats(&direction.x, 3);
    add_floats(&light.Shadow_Strength, 1);
    add_floats(&light.Shadow_Bias, 1);
    add(static_cast<std::uint64_t>(light.Shadow_Map_Size));
    add(static_cast<std::uint64_t>(light.Shadow_Filter_Resolution));
    for (const Render_Item& item : opaque) {
        add(reinterpret_cast<std::uintptr_t>(item.Shape));
        add(item.Shape ? item.Shape->Get_Version() : 0);
        add(item.Submesh);
        add(item.Cast_Shadows);
        add_floats(&item.Model[0][0], 16);
    }
    return value == 0 ? 1 : value;
}

} // namespace

Shadow_Map::Frame Shadow_Map::Render(const Light& light, const std::vector<Render_Item>& opaque, bool reuse,
                                     Render_Stats& stats) {
    const std::uint64_t key = Map_Key(light, opaque);
    if (reuse && key == Drawn_Key) {
        ++stats.Shadow_Maps_Reused;
        return Drawn;
    }
    // The light's box: across the light, just the casters (nothing else can throw a shadow); along
    // it, casters and receivers, so every receiver's depth is inside the map.
    const glm::vec3 direction = light.Get_Direction();
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), direction, up);
    Shadow_Box box;
    for (const Render_Item& item : opaque)
        box.Add(view * item.Model, *item.Shape, item.Cast_Shadows);
    glm::vec2 low(box.Low), high(box.High);
    const float nearest = box.High.z, farthest = box.Low.z;                // the light looks down -z
    const float margin = std::max(glm::length(high - low), 0.01f) * 0.02f; // room for the soft edge
    low -= margin;
    high += margin;
    const float depth_margin = std::max(nearest - farthest, 0.01f) * 0.02f;
    const glm::mat4 projection =
        glm::ortho(low.x, high.x, low.y, high.y, -nearest - depth_margin, -farthest + depth_margin);
    const glm::mat4 light_view_projection = projection * view;
    const glm::mat4 to_texture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    Frame frame;
    frame.Matrix = to_texture * light_view_projection;
    frame.Strength = std::clamp(light.Shadow_Strength, 0.0f, 1.0f);
    frame.Bias = light.Shadow_Bias;

    const int size = std::clamp(light.Shadow_Map_Size, 16, 4096);
    glBindTexture(GL_TEXTURE_2D, Texture);
    if (size != Size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        Size = size;
    }
    const int filter =
        light.Shadow_Filter_Resolution > 0 ? std::clamp(light.Shadow_Filter_Resolution, 16, 8192) : size;
    frame.Texel = glm::vec2(1.0f / static_cast<float>(filter)); // the filter's step, not the map's texel
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, size, size);
    // Only the faces turned to the light: a mesh is closed or two-sided (a sheet has both faces, see
    // Procedural_Mesh, unless other faces close its inside off), so a ray from the light meets a front face
    // first wherever it meets the mesh, and the nearest depth is the same without the back faces, at about
    // half the fill.
    Render_State state;
    state.Cull = e_Cull_Mode::Back;
    Cache.State().Apply(state);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    if (const Gl_Program* program = Cache.Depth_Program(false)) {
        glUseProgram(program->Id);
        if (const Gl_Uniform* u = program->Find("u_View_Projection"))
            glUniformMatrix4fv(u->Location, 1, GL_FALSE, glm::value_ptr(light_view_projection));
        const Gl_Uniform* model = program->Find("u_Model");
        for (const Render_Item& item : opaque) {
            if (!item.Cast_Shadows) continue;
            const Gl_Mesh* mesh = Cache.Mesh_Of(*item.Shape);
            const Mesh::Submesh& part = item.Shape->Get_Submeshes()[item.Submesh];
            if (model) glUniformMatrix4fv(model->Location, 1, GL_FALSE, glm::value_ptr(item.Model));
            // A mirroring scale turns the winding over.
            glFrontFace(glm::determinant(glm::mat3(item.Model)) < 0.0f ? GL_CW : GL_CCW);
            glBindVertexArray(mesh->Vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.Index_Count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.First_Index) * 4));
            ++stats.Draw_Calls;
        }
    }
    glFrontFace(GL_CCW);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    ++stats.Shadow_Passes;
    Drawn_Key = key;
    Drawn = frame;
    return frame;
}

} // namespace Engine

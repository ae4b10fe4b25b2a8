/*
 * Draws the runs of a Canvas_2D with OpenGL. The constructor builds the program and records the
 * vertex layout in a vertex array; Draw then uploads the frame's vertices, enlarges the index
 * buffer when there are more quads than before, and issues one indexed draw call per run. Textures
 * and render state come through the Gl_Cache. Construction, drawing and destruction all need a
 * current GL context.
 */
#include "engine/render/internal/Canvas_Pass.h"

#include "engine/render/Canvas_2D.h"
#include "engine/render/Shader_Sources.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <vector>

namespace Engine {

Canvas_Pass::Canvas_Pass(Gl_Cache& cache) : Cache(cache) {
    using namespace Shader_Sources;
    Program = Build_Program("Canvas_2D", Vertex_Prelude() + Canvas_Vertex(),
                            Fragment_Prelude() + Canvas_Fragment());
    glGenVertexArrays(1, &Vao);
    glGenBuffers(1, &Vertices);
    glGenBuffers(1, &Indices);
    glBindVertexArray(Vao);
    glBindBuffer(GL_ARRAY_BUFFER, Vertices);
    // The vertex array remembers its element buffer, so binding Vao in Draw is enough to reach
    // Indices, both for refilling and for drawing. The attribute pointers below likewise record
    // the array buffer bound when they are set, so Vertices has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Indices);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Canvas_2D::Vertex));
    glEnableVertexAttribArray(Attr_Position);
    glVertexAttribPointer(Attr_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Canvas_2D::Vertex, Position)));
    glEnableVertexAttribArray(Attr_Uv);
    glVertexAttribPointer(Attr_Uv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Canvas_2D::Vertex, Uv)));
    glEnableVertexAttribArray(Attr_Color);
    glVertexAttribPointer(Attr_Color, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Canvas_2D::Vertex, Tint)));
    glBindVertexArray(0);
}

Canvas_Pass::~Canvas_Pass() {
    if (Program.Id) glDeleteProgram(Program.Id);
    glDeleteVertexArrays(1, &Vao);
    glDeleteBuffers(1, &Vertices);
    glDeleteBuffers(1, &Indices);
}

void Canvas_Pass::Draw(const Canvas_2D& canvas, glm::ivec2 size, Render_Stats& stats) {
    if (!Program.Valid || canvas.Get_Quad_Count() == 0) return;
    glBindVertexArray(Vao);
    // The indices depend on the quad number alone, so they are refilled only when the quads
    // outgrow them, with room for twice as many to spare a slowly growing UI a refill every frame.
    // Outgrown by 10 quads, the buffer gets 20 quads or 120 indices; quad 3 uses 12, 13, 14 and
    // 12, 14, 15.
    if (canvas.Get_Quad_Count() > Index_Quads) {
        Index_Quads = canvas.Get_Quad_Count() * 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(Index_Quads * 6);
        for (std::uint32_t q = 0; q < Index_Quads; ++q)
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    const auto& vertices = canvas.Get_Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Canvas_2D::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glUseProgram(Program.Id);
    if (const Gl_Uniform* u = Program.Find("u_Screen_Size"))
        glUniform2f(u->Location, static_cast<float>(size.x), static_cast<float>(size.y));
    glViewport(0, 0, size.x, size.y);
    Render_State state = Sprite_Render_State();
    state.Depth_Test = e_Compare::Always; // over everything drawn before
    Cache.State().Apply(state);
    glActiveTexture(GL_TEXTURE0);
    for (const Canvas_2D::Run& run : canvas.Get_Runs()) {
        // A null image samples the white texel, so the same program serves flat colour.
        glBindTexture(GL_TEXTURE_2D, run.Image ? Cache.Texture_Of(*run.Image) : Cache.White_Texture());
        if (run.Clip[2] >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.Clip[0], run.Clip[1], run.Clip[2], run.Clip[3]);
        } else {
            // The run before may have left the test on, so a run without a clip has to switch it
            // off.
            glDisable(GL_SCISSOR_TEST);
        }
        // With an element buffer bound the last argument is a byte offset: First_Quad 5 starts at
        // 5 * 6 * 4 = 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.Quad_Count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.First_Quad * 6 * sizeof(std::uint32_t)));
        ++stats.Draw_Calls;
    }
    stats.Canvas_Quads += canvas.Get_Quad_Count();
    // A scissor rectangle left in force would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace Engine

#include "engine/render/internal/Reduce_Pass.h"

#include "engine/render/Shader_Sources.h"

namespace Engine {
namespace {

// Whole bytes in, whole bytes out: k / 255 reads back as k, and the sums are exact in floats.
const char* const Fragment_Source = R"(
uniform highp sampler2D u_Source;
out vec4 o_Color;
vec4 Byte_At(ivec2 at) { return floor(texelFetch(u_Source, at, 0) * 255.0 + 0.5); }
void main() {
    ivec2 last = textureSize(u_Source, 0) - 1;
    ivec2 at = min(ivec2(gl_FragCoord.xy) * 2, last);
    ivec2 far = min(ivec2(gl_FragCoord.xy) * 2 + 1, last);
    vec4 sum = Byte_At(at) + Byte_At(ivec2(far.x, at.y)) + Byte_At(ivec2(at.x, far.y)) + Byte_At(far);
    o_Color = floor((sum + 2.0) * 0.25) / 255.0;
}
)";

} // namespace

Reduce_Pass::Reduce_Pass(Gl_Cache& cache) : Cache(cache) {
    Program = Build_Program("Reduce_Pass",
                            Shader_Sources::Vertex_Prelude() + Shader_Sources::Full_Viewport_Vertex(),
                            Shader_Sources::Fragment_Prelude() + Fragment_Source);
    if (const Gl_Uniform* source = Program.Find("u_Source")) Source_Location = source->Location;
    glGenVertexArrays(1, &Vao);
}

Reduce_Pass::~Reduce_Pass() {
    if (Program.Id) glDeleteProgram(Program.Id);
    if (Vao) glDeleteVertexArrays(1, &Vao);
}

bool Reduce_Pass::Draw(const Gl_Target& source, const Gl_Target& destination) {
    if (!Program.Valid || Source_Location < 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.Framebuffer);
    glViewport(0, 0, destination.Size.x, destination.Size.y);
    Render_State plain;
    plain.Cull = e_Cull_Mode::None;
    plain.Depth_Test = e_Compare::Always;
    plain.Depth_Write = false;
    Cache.State().Apply(plain);
    glUseProgram(Program.Id);
    glUniform1i(Source_Location, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.Color);
    glBindVertexArray(Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

} // namespace Engine

/*
 * Draws one triangle over a whole destination to turn a source texture into a half-size copy, or
 * to pack one channel of it four texels to a pixel. The constructor builds both programs and looks
 * up their uniforms once. Draw and Draw_Packed each check their own program, then hand over to
 * Draw_With, which sets the state, draws and puts the draw framebuffer back. A false result means
 * nothing was drawn.
 */
#include "engine/render/internal/Reduce_Pass.h"

#include "engine/render/Shader_Sources.h"

#include <string>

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

// One channel of a level, four texels to an output texel: output (x, y) holds level texels (4x .. 4x + 3,
// y), each the 2x2 box of the source as above (u_Reduce) or the source's own texel; those past the
// level's width are 0.
const char* const Packed_Source = R"(
uniform highp sampler2D u_Source;
uniform int u_Channel;
uniform int u_Reduce;
uniform int u_Width;
out vec4 o_Color;
float Byte_At(ivec2 at) { return floor(texelFetch(u_Source, at, 0)[u_Channel] * 255.0 + 0.5); }
float Level_Byte(ivec2 at) {
    if (u_Reduce == 0) return Byte_At(at);
    ivec2 last = textureSize(u_Source, 0) - 1;
    ivec2 near = min(at * 2, last);
    ivec2 far = min(at * 2 + 1, last);
    float sum = Byte_At(near) + Byte_At(ivec2(far.x, near.y)) + Byte_At(ivec2(near.x, far.y)) + Byte_At(far);
    return floor((sum + 2.0) * 0.25);
}
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy) * ivec2(4, 1);
    vec4 bytes = vec4(0.0);
    for (int k = 0; k < 4; ++k)
        if (at.x + k < u_Width) bytes[k] = Level_Byte(at + ivec2(k, 0));
    o_Color = bytes / 255.0;
}
)";

} // namespace

// Needs a current GL context, as do the destructor and both draws. A program that fails to build
// raises nothing here; the draw that needs it returns false.
Reduce_Pass::Reduce_Pass(Gl_Cache& cache) : Cache(cache) {
    const std::string vertex = Shader_Sources::Vertex_Prelude() + Shader_Sources::Full_Viewport_Vertex();
    Program = Build_Program("Reduce_Pass", vertex, Shader_Sources::Fragment_Prelude() + Fragment_Source);
    if (const Gl_Uniform* source = Program.Find("u_Source")) Source_Location = source->Location;
    Packed = Build_Program("Reduce_Pass_Packed", vertex, Shader_Sources::Fragment_Prelude() + Packed_Source);
    const char* const names[] = {"u_Source", "u_Channel", "u_Reduce", "u_Width"};
    // The order of names fixes the slots Draw_Packed uses by number: 0 source, 1 channel, 2
    // reduce, 3 width.
    for (int k = 0; k < 4; ++k)
        if (const Gl_Uniform* u = Packed.Find(names[k])) Packed_Locations[k] = u->Location;
    // No attributes are set up on this vertex array; it exists because core-profile OpenGL refuses
    // to draw without one bound.
    glGenVertexArrays(1, &Vao);
}

Reduce_Pass::~Reduce_Pass() {
    if (Program.Id) glDeleteProgram(Program.Id);
    if (Packed.Id) glDeleteProgram(Packed.Id);
    if (Vao) glDeleteVertexArrays(1, &Vao);
}

// Source bytes 10, 11, 11, 11 sum to 43, and (43 + 2) / 4 floors to 11. A source 5 wide needs a
// destination 3 wide, whose last column reads source column 4 twice.
bool Reduce_Pass::Draw(const Gl_Target& source, const Gl_Target& destination) {
    if (!Program.Valid || Source_Location < 0) return false;
    return Draw_With(Program, Source_Location, source, destination);
}

// The width counts level texels, not output pixels: a level 10 wide needs an output 3 wide, whose
// last pixel holds texels 8 and 9 and two zeros.
bool Reduce_Pass::Draw_Packed(const Gl_Target& source, const Gl_Target& destination, int channel, bool reduce,
                              int width) {
    if (!Packed.Valid || Packed_Locations[0] < 0 || channel < 0 || channel > 3) return false;
    // glUniform1i writes to the program in use, so this must come before the three settings below.
    glUseProgram(Packed.Id);
    glUniform1i(Packed_Locations[1], channel);
    glUniform1i(Packed_Locations[2], reduce ? 1 : 0);
    glUniform1i(Packed_Locations[3], width);
    return Draw_With(Packed, Packed_Locations[0], source, destination);
}

bool Reduce_Pass::Draw_With(const Gl_Program& program, GLint source_location, const Gl_Target& source,
                            const Gl_Target& destination) {
    // Only the draw framebuffer is saved and restored; the viewport, render state, program and
    // texture binding stay as this draw leaves them.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.Framebuffer);
    glViewport(0, 0, destination.Size.x, destination.Size.y);
    Render_State plain;
    plain.Cull = e_Cull_Mode::None;
    plain.Depth_Test = e_Compare::Always;
    plain.Depth_Write = false;
    // With no culling and a depth test that passes everything, neither the triangle's winding nor
    // a depth buffer in the destination can drop pixels.
    Cache.State().Apply(plain);
    glUseProgram(program.Id);
    // Sampler value 0 means texture unit 0, the unit made active on the next line.
    glUniform1i(source_location, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.Color);
    glBindVertexArray(Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

} // namespace Engine

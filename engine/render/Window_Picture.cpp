/*
 * Keeps a picture's colour and depth in an offscreen framebuffer and draws both back into
 * whichever framebuffer is bound. The constructor builds the copying program and reads the
 * window's depth and stencil bits, which decide the depth format. Begin makes or reuses the
 * framebuffer and hands it out to be drawn into; Copy later draws its texels with one triangle.
 * Key links the two: while it is zero, Copy does nothing.
 */
#include "engine/render/internal/Window_Picture.h"

#include "engine/core/Log.h"
#include "engine/render/Shader_Sources.h"

namespace Engine {
namespace {

// A depth of 16 or 24 bits read as a float and written back is the same depth: floats hold 24 bits.
const char* const Fragment_Source = R"(
uniform highp sampler2D u_Color;
uniform highp sampler2D u_Depth;
out vec4 o_Color;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    o_Color = texelFetch(u_Color, at, 0);
    gl_FragDepth = texelFetch(u_Depth, at, 0).r;
}
)";

// Allocates storage without contents. The nearest filter matters: GL's default minifying filter
// expects mipmaps, and without them the texture would be incomplete.
GLuint Make_Texture(GLenum format, GLenum layout, GLenum type, glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size.x, size.y, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

Window_Picture::Window_Picture() {
    Program = Build_Program("Window_Picture",
                            Shader_Sources::Vertex_Prelude() + Shader_Sources::Full_Viewport_Vertex(),
                            Shader_Sources::Fragment_Prelude() + Fragment_Source);
    if (const Gl_Uniform* u = Program.Find("u_Color")) Color_Location = u->Location;
    if (const Gl_Uniform* u = Program.Find("u_Depth")) Depth_Location = u->Location;
    glGenVertexArrays(1, &Vao);
    // The depth test and stencil over the picture must act as they do in the window.
    GLint depth_bits = 0, stencil_bits = 0;
    // The bit counts describe the bound framebuffer, so the window's, 0, is bound first and stays
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    Window_Depth_16 = depth_bits > 0 && depth_bits <= 16;
    Window_Stencil = stencil_bits > 0;
}

Window_Picture::~Window_Picture() {
    Release();
    if (Program.Id) glDeleteProgram(Program.Id);
    if (Vao) glDeleteVertexArrays(1, &Vao);
}

// Zeroing the names makes a repeated call harmless, and a zero Made_Size makes the next Begin
// rebuild, as it accepts no size below 1.
void Window_Picture::Release() {
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
    if (Color) glDeleteTextures(1, &Color);
    if (Depth) glDeleteTextures(1, &Depth);
    Framebuffer = Color = Depth = 0;
    Made_Size = glm::ivec2(0);
}

GLuint Window_Picture::Begin(std::uint64_t key, glm::ivec2 size) {
    // Cleared before any early return, so a failed Begin also disables Copy.
    Key = 0;
    if (!Program.Valid || Color_Location < 0 || Depth_Location < 0 || size.x < 1 || size.y < 1) return 0;
    if (Made_Size != size) {
        Release();
        Color = Make_Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
        // Stencil is decided first: a window with 16 depth bits and a stencil gets the packed
        // 24-bit format.
        if (Window_Stencil)
            Depth = Make_Texture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, size);
        else if (Window_Depth_16)
            Depth = Make_Texture(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, size);
        else
            Depth = Make_Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size);
        // Making the framebuffer must not disturb the caller's binding, so it is put back before
        // the status is acted on.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER,
                               Window_Stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                               GL_TEXTURE_2D, Depth, 0);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log_Error("Renderer: the window's kept picture cannot be made (framebuffer status " +
                      std::to_string(status) + "); still views are drawn again every frame");
            Release();
            // The check at the top of Begin then refuses every later call, so nothing is retried.
            Program.Valid = false; // logged once
            return 0;
        }
        Made_Size = size;
    }
    Key = key;
    Size = size;
    // Returned without being bound; that is left to the caller.
    return Framebuffer;
}

void Window_Picture::Copy(Gl_Cache& cache) {
    if (Key == 0 || !Framebuffer) return;
    glViewport(0, 0, Size.x, Size.y);
    Render_State copy;
    copy.Cull = e_Cull_Mode::None;
    // Every fragment must pass, whatever depth is there already, so that the kept depth replaces
    // it.
    copy.Depth_Test = e_Compare::Always;
    copy.Depth_Write = true;
    cache.State().Apply(copy);
    glUseProgram(Program.Id);
    glUniform1i(Color_Location, 0);
    glUniform1i(Depth_Location, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, Depth);
    glBindVertexArray(Vao);
    // The vertex array has no attributes set here; three vertices cover the viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Engine

/*
 * Keeps the GL objects that belong to textures, render targets, meshes and shaders, made on first
 * request and found by the asset's address. Since an address can be used again, each entry also
 * holds the asset's life token: a different token means a different asset, and the old objects are
 * freed and made anew. Textures and shader programs are also refreshed when the asset's version
 * changes, targets when their size or stencil setting does. Collect frees the entries of dead
 * assets, so pointers handed out earlier must not be kept across it. Everything here needs the GL
 * context to be current.
 */
#include "engine/render/internal/Gl_Cache.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Shader.h"
#include "engine/render/Shader_Sources.h"
#include "engine/render/Texture.h"

#include <cstddef>

namespace Engine {

namespace {

// Returns 0 after logging the driver's message, with the failed shader object already deleted, so
// the caller has nothing to release.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
    const GLuint id = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(id, sizeof(log), nullptr, log);
        Log_Error("Shader \"" + name + "\": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " stage does not compile: " + log);
        glDeleteShader(id);
        return 0;
    }
    return id;
}

// The uniform types that Build_Program gives a texture unit. A sampler type missing here gets no
// unit of its own, keeps GL's default of 0 and does not appear in Samplers.
bool Is_Sampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_3D ||
           type == GL_SAMPLER_CUBE;
}

// Work on a texture binds it to the active unit, where a material may have bound an earlier sampler of
// the draw being set up: that binding is put back when the work is done.
class Active_Unit_Keeper {
public:
    // Reads the binding of whichever unit is active now, so the active unit must not change during
    // the keeper's life, or the destructor would restore into another one.
    Active_Unit_Keeper() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &Previous); }
    ~Active_Unit_Keeper() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(Previous)); }
    Active_Unit_Keeper(const Active_Unit_Keeper&) = delete;
    Active_Unit_Keeper& operator=(const Active_Unit_Keeper&) = delete;

private:
    GLint Previous = 0;
};

// Frees and drops the entries whose asset is gone. The token is shared with the asset and outlives
// it, so Alive can be read without touching the asset, whose address may no longer be valid. The
// GL objects go first, as erasing the entry loses their names.
template <class Map, class Free> void Collect_Map(Map& map, Free free) {
    for (auto it = map.begin(); it != map.end();) {
        if (!it->second.Life->Alive) {
            free(it->second.Gl);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void Free_Texture(GLuint& id) {
    glDeleteTextures(1, &id);
}
void Free_Target(Gl_Target& t) {
    glDeleteFramebuffers(1, &t.Framebuffer);
    glDeleteTextures(1, &t.Color);
    glDeleteRenderbuffers(1, &t.Depth);
}
// Deletion ignores names that are 0, so a partly filled struct can be passed too; the same holds
// for Free_Target.
void Free_Mesh(Gl_Mesh& m) {
    glDeleteVertexArrays(1, &m.Vao);
    glDeleteBuffers(1, &m.Vertex_Buffer);
    glDeleteBuffers(1, &m.Index_Buffer);
}
void Free_Program(Gl_Program& p) {
    if (p.Id) glDeleteProgram(p.Id);
}
// A shader owns one program for each set of constants it was asked for, so they are all released
// together.
void Free_Programs(std::map<std::vector<float>, Gl_Program>& programs) {
    for (auto& [constants, program] : programs)
        Free_Program(program);
    programs.clear();
}

} // namespace

// Compiles and links two stages into a program with a table of its uniforms. On failure the result
// has Valid false and no Id, the reason is logged and no GL object is left behind. On success the
// new program stays the current one, so callers select their own before drawing.
Gl_Program Build_Program(const std::string& name, const std::string& vertex, const std::string& fragment) {
    Gl_Program program;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    // The fragment stage is tried only after the vertex stage compiles, so one call reports at
    // most one broken stage.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return program;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Locations take effect at linking, so they are bound before it. Fixed numbers let one vertex
    // array work with every program built here, whatever order its shader declares the attributes
    // in.
    glBindAttribLocation(id, Attr_Position, "a_Position");
    glBindAttribLocation(id, Attr_Normal, "a_Normal");
    glBindAttribLocation(id, Attr_Uv, "a_Uv");
    glBindAttribLocation(id, Attr_Color, "a_Color");
    glBindAttribLocation(id, Attr_Instance_Model, "i_Model");
    glBindAttribLocation(id, Attr_Instance_Color, "i_Color");
    glLinkProgram(id);
    // The program keeps attached shaders alive; this only marks them to go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof(log), nullptr, log);
        Log_Error("Shader \"" + name + "\" does not link: " + log);
        glDeleteProgram(id);
        return program;
    }
    program.Id = id;
    program.Valid = true;
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the current program, so it has to be selected before the samplers get
    // their units.
    glUseProgram(id);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string uniform(buffer, static_cast<std::size_t>(length));
        // GL lists an array by its first element, so a name such as "u_Values[0]" is stored as
        // "u_Values", which is how it is looked up.
        if (auto bracket = uniform.find('['); bracket != std::string::npos) uniform.resize(bracket);
        Gl_Uniform info{glGetUniformLocation(id, uniform.c_str()), type, size, -1};
        if (Is_Sampler(type)) {
            // Units are dealt out in the order the driver lists the samplers: the first gets 0,
            // the next 1. They are set once here and stay with the program.
            info.Unit = unit++;
            glUniform1i(info.Location, info.Unit);
            program.Samplers.push_back(uniform);
        }
        program.Uniforms.emplace(uniform, info);
    }
    return program;
}

// Makes what every renderer needs from the start: the white texel, the sprite quad with its
// instance attributes and the two depth programs.
Gl_Cache::Gl_Cache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &White);
    glBindTexture(GL_TEXTURE_2D, White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter wants mipmaps; with a single level the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The sprite quad: position and uv per corner; instance attributes come from Instances.
    const float quad[] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f,  -0.5f, 0.0f, 1.0f, 0.0f,
                          0.5f,  0.5f,  0.0f, 1.0f, 1.0f, -0.5f, 0.5f,  0.0f, 0.0f, 1.0f};
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &Quad_Array);
    glBindVertexArray(Quad_Array);
    glGenBuffers(1, &Quad_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, Quad_Vertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(Attr_Position);
    glVertexAttribPointer(Attr_Position, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(Attr_Uv);
    glVertexAttribPointer(Attr_Uv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &Quad_Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Quad_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glGenBuffers(1, &Instances);
    // Attribute pointers take the array buffer bound when they are set, so from here on they read
    // Instances while position and uv keep reading Quad_Vertices. Instances has no storage yet at
    // this point.
    glBindBuffer(GL_ARRAY_BUFFER, Instances);
    constexpr GLsizei stride = 20 * sizeof(float); // mat4 + colour
    // A matrix attribute takes four consecutive locations, one a column. In the stride of 80 bytes
    // column 2 starts at 32 and the colour at 64; the divisor of 1 moves on once per instance
    // instead of per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(Attr_Instance_Model + column);
        glVertexAttribPointer(Attr_Instance_Model + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(Attr_Instance_Model + column, 1);
    }
    glEnableVertexAttribArray(Attr_Instance_Color);
    glVertexAttribPointer(Attr_Instance_Color, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(16 * sizeof(float)));
    glVertexAttribDivisor(Attr_Instance_Color, 1);
    glBindVertexArray(0);

    using namespace Shader_Sources;
    Depth_Mesh = Build_Program("Depth (mesh)", Vertex_Prelude() + Depth_Vertex(e_Shader_Input::Mesh),
                               Fragment_Prelude() + Depth_Fragment());
    Depth_Sprite = Build_Program("Depth (sprite)", Vertex_Prelude() + Depth_Vertex(e_Shader_Input::Sprite),
                                 Fragment_Prelude() + Depth_Fragment());
}

// Frees every entry whether or not its asset is still alive, so GL names obtained from the cache
// end with it.
Gl_Cache::~Gl_Cache() {
    for (auto& [key, entry] : Textures)
        Free_Texture(entry.Gl);
    for (auto& [key, entry] : Targets)
        Free_Target(entry.Gl);
    for (auto& [key, entry] : Meshes)
        Free_Mesh(entry.Gl);
    for (auto& [key, entry] : Programs)
        Free_Programs(entry.Gl);
    Free_Program(Depth_Mesh);
    Free_Program(Depth_Sprite);
    glDeleteTextures(1, &White);
    glDeleteVertexArrays(1, &Quad_Array);
    glDeleteBuffers(1, &Quad_Vertices);
    glDeleteBuffers(1, &Quad_Indices);
    glDeleteBuffers(1, &Instances);
}

void Gl_Cache::Collect() {
    Collect_Map(Textures, Free_Texture);
    Collect_Map(Targets, Free_Target);
    Collect_Map(Meshes, Free_Mesh);
    Collect_Map(Programs, Free_Programs);
}

// Returns the texture's GL name, uploading the pixels first if the version has moved on. The
// caller's binding on the active unit is kept, so the result still has to be bound.
GLuint Gl_Cache::Texture_Of(const Texture& texture) {
    auto& entry = Textures[&texture];
    if (entry.Life != texture.Get_Life()) { // new, or a new asset at a freed asset's address
        if (entry.Gl) Free_Texture(entry.Gl);
        entry = {texture.Get_Life(), 0, 0};
        glGenTextures(1, &entry.Gl);
    }
    if (entry.Version != texture.Get_Version()) {
        entry.Version = texture.Get_Version();
        const Active_Unit_Keeper keep;
        glBindTexture(GL_TEXTURE_2D, entry.Gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture.Get_Width() > 0 && texture.Get_Height() > 0)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Get_Width(), texture.Get_Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.Get_Pixels().data());
        else {
            // A texture without pixels gets one transparent texel, so that it can still be
            // sampled.
            const std::uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        }
        // Filter, Mipmaps and Wrap are read along with the pixels, so they reach GL when the
        // version changes. Mipmaps count only with linear filtering; without them the minifying
        // filter must be one that needs no further levels, or the texture would be incomplete.
        const bool linear = texture.Filter == e_Texture_Filter::Linear;
        const bool mipmaps = linear && texture.Mipmaps;
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmaps  ? GL_LINEAR_MIPMAP_LINEAR
                        : linear ? GL_LINEAR
                                 : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = texture.Wrap == e_Texture_Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return entry.Gl;
}

// Looks up without creating: null means that the target has no GL objects yet, or has them for an
// earlier asset or another size.
const Gl_Target* Gl_Cache::Find_Target(const Render_Target& target) const {
    auto it = Targets.find(&target);
    if (it == Targets.end() || it->second.Life != target.Get_Life() ||
        it->second.Gl.Size != target.Get_Size())
        return nullptr;
    return &it->second.Gl;
}

// Returns the target's framebuffer and attachments, making them anew when the asset, size or
// stencil setting differs, which loses the old picture. Null means that the framebuffer was
// incomplete; the entry is then gone, so the next call tries and logs again.
const Gl_Target* Gl_Cache::Target_Of(const Render_Target& target) {
    auto& entry = Targets[&target];
    if (entry.Life != target.Get_Life() || entry.Gl.Size != target.Get_Size() ||
        entry.Gl.Stencil != target.Stencil) {
        // Freed before the bindings are read: deleting a bound framebuffer or texture resets its
        // binding to 0, so the values saved below cannot name a deleted object.
        if (entry.Gl.Framebuffer) Free_Target(entry.Gl);
        // A target first met while another is drawn (a material samples it) must leave that pass as it
        // was: its framebuffer and viewport come back below.
        GLint previous_framebuffer = 0;
        GLint previous_viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_framebuffer);
        glGetIntegerv(GL_VIEWPORT, previous_viewport);
        const Active_Unit_Keeper keep;
        entry = {target.Get_Life(), 0, {}};
        Gl_Target& t = entry.Gl;
        t.Size = target.Get_Size();
        t.Stencil = target.Stencil;
        glGenTextures(1, &t.Color);
        glBindTexture(GL_TEXTURE_2D, t.Color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Size.x, t.Size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The opposite of the wanted value makes the comparison after this block fail, and that
        // sets both filters. Without it the texture would keep GL's default minifying filter,
        // which needs mipmaps it does not have.
        t.Linear = !target.Linear_Filter; // forces the filter below to be set
        glGenRenderbuffers(1, &t.Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, t.Stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                              t.Size.x, t.Size.y);
        glGenFramebuffers(1, &t.Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  t.Stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, t.Depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // A new target starts transparent black, as if cleared.
        glViewport(0, 0, t.Size.x, t.Size.y);
        glClearColor(0, 0, 0, 0);
        // glClear obeys the write masks and scissor test in force, so the state is prepared before
        // it.
        Fixed_State.Prepare_Clear();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_framebuffer));
        glViewport(previous_viewport[0], previous_viewport[1], previous_viewport[2], previous_viewport[3]);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log_Error("Render_Target \"" + target.Name + "\": framebuffer incomplete");
            Free_Target(t);
            // Ends the life of entry and t, so neither may be used after it.
            Targets.erase(&target);
            return nullptr;
        }
    }
    Gl_Target& t = entry.Gl;
    // A changed filter needs no new objects and keeps the picture.
    if (t.Linear != target.Linear_Filter) {
        t.Linear = target.Linear_Filter;
        const Active_Unit_Keeper keep;
        glBindTexture(GL_TEXTURE_2D, t.Color);
        const GLint filter = t.Linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    return &t;
}

const Gl_Mesh* Gl_Cache::Mesh_Of(const Mesh& mesh) {
    auto& entry = Meshes[&mesh];
    if (entry.Life != mesh.Get_Life()) {
        if (entry.Gl.Vao) Free_Mesh(entry.Gl);
        entry = {mesh.Get_Life(), 0, {}};
        glGenVertexArrays(1, &entry.Gl.Vao);
        glGenBuffers(1, &entry.Gl.Vertex_Buffer);
        glGenBuffers(1, &entry.Gl.Index_Buffer);
        // The vertex array records the layout, the buffer each attribute reads and the element
        // buffer, so this is needed once per asset. The element buffer has to be bound while the
        // array is, or it would not be recorded.
        glBindVertexArray(entry.Gl.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.Gl.Vertex_Buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Gl.Index_Buffer);
        constexpr auto stride = static_cast<GLsizei>(sizeof(Mesh_Vertex));
        glEnableVertexAttribArray(Attr_Position);
        glVertexAttribPointer(Attr_Position, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Mesh_Vertex, Position)));
        glEnableVertexAttribArray(Attr_Normal);
        glVertexAttribPointer(Attr_Normal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Mesh_Vertex, Normal)));
        glEnableVertexAttribArray(Attr_Uv);
        glVertexAttribPointer(Attr_Uv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Mesh_Vertex, Uv)));
        glBindVertexArray(0);
    }
    if (entry.Version != mesh.Get_Version()) {
        entry.Version = mesh.Get_Version();
        glBindVertexArray(entry.Gl.Vao);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Get_Vertices().size() * sizeof(Mesh_Vertex)),
                     mesh.Get_Vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Get_Indices().size() * sizeof(std::uint32_t)),
                     mesh.Get_Indices().data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    return &entry.Gl;
}

// Returns the program for one set of constant values, building it on first use. A new shader
// version throws away all its variants, so pointers from before it are dead; adding a variant
// leaves the others where they are.
const Gl_Program* Gl_Cache::Program_Of(const Shader& shader, const std::vector<float>& constants) {
    auto& entry = Programs[&shader];
    if (entry.Life != shader.Get_Life() || entry.Version != shader.Get_Version()) {
        Free_Programs(entry.Gl);
        entry = {shader.Get_Life(), shader.Get_Version(), {}};
    }
    // The values themselves are the key. A failed build stays in the map as not valid, so a broken
    // shader is logged once and gives null without compiling again until its version changes.
    auto [it, fresh] = entry.Gl.try_emplace(constants);
    if (fresh) {
        using namespace Shader_Sources;
        const std::string& vertex =
            shader.Vertex_Source.empty() ? Default_Vertex(shader.Input) : shader.Vertex_Source;
        it->second = Build_Program(
            shader.Name, Vertex_Prelude() + With_Constants(vertex, shader.Constants, constants),
            Fragment_Prelude() + With_Constants(shader.Fragment_Source, shader.Constants, constants));
    }
    return it->second.Valid ? &it->second : nullptr;
}

// Null when the built-in program failed to build in the constructor, which does not try again.
const Gl_Program* Gl_Cache::Depth_Program(bool sprite) {
    const Gl_Program& program = sprite ? Depth_Sprite : Depth_Mesh;
    return program.Valid ? &program : nullptr;
}

} // namespace Engine

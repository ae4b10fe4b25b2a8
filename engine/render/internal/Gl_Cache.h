#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: included by the renderer's .cpp files only (it brings in GL).
#include "engine/core/Object.h"
#include "engine/render/internal/Gl_State.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Mesh;
class Render_Target;
class Shader;
class Texture;

struct Gl_Uniform {
    GLint Location = -1;
    GLenum Type = 0;
    GLint Count = 1;
    int Unit = -1; // samplers: the texture unit assigned at link time
};

struct Gl_Program {
    GLuint Id = 0;
    bool Valid = false;
    std::unordered_map<std::string, Gl_Uniform> Uniforms;
    std::vector<std::string> Samplers; // names of sampler uniforms, in unit order
    const Gl_Uniform* Find(const char* name) const {
        auto it = Uniforms.find(name);
        return it == Uniforms.end() ? nullptr : &it->second;
    }
};

struct Gl_Mesh {
    GLuint Vao = 0, Vertex_Buffer = 0, Index_Buffer = 0;
};

struct Gl_Target {
    GLuint Framebuffer = 0, Color = 0, Depth = 0; // Depth holds the stencil too when Stencil is set
    glm::ivec2 Size{0};
    bool Linear = true;
    bool Stencil = false;
};

// GPU copies of assets, made on first use and refreshed when the asset's version changes. Keyed by the
// asset's address and checked against its life block, so a freed asset's slot is never mistaken for a
// new asset at the same address. Everything is deleted with the cache (while the context is current).
class Gl_Cache {
public:
    Gl_Cache();
    ~Gl_Cache();
    Gl_Cache(const Gl_Cache&) = delete;
    Gl_Cache& operator=(const Gl_Cache&) = delete;

    GLuint Texture_Of(const Texture& texture);
    GLuint White_Texture() const { return White; }
    // Null when the framebuffer cannot be made (logged once).
    const Gl_Target* Target_Of(const Render_Target& target);
    // Only if it exists already (a target never rendered has no picture).
    const Gl_Target* Find_Target(const Render_Target& target) const;
    const Gl_Mesh* Mesh_Of(const Mesh& mesh);
    // Invalid programs are remembered (and logged once) until the shader's version changes. Constants:
    // the values of the shader's Constants, in its order (a program each set of values).
    const Gl_Program* Program_Of(const Shader& shader, const std::vector<float>& constants = {});
    // A shadow-pass program for the shader's input kind.
    const Gl_Program* Depth_Program(bool sprite);

    // The unit quad sprites are drawn with (attributes 0 and 2; instance attributes set by the caller).
    GLuint Quad_Vao() const { return Quad_Array; }
    GLuint Instance_Buffer() const { return Instances; }

    // Frees what belongs to assets that are gone.
    void Collect();

    // The fixed-function state every pass draws with.
    Gl_State& State() { return Fixed_State; }

private:
    template <class T> struct Entry {
        std::shared_ptr<Life_Block> Life;
        std::uint64_t Version = 0;
        T Gl;
    };
    std::unordered_map<const void*, Entry<GLuint>> Textures;
    std::unordered_map<const void*, Entry<Gl_Target>> Targets;
    std::unordered_map<const void*, Entry<Gl_Mesh>> Meshes;
    using Gl_Programs = std::map<std::vector<float>, Gl_Program>; // by the constants' values
    std::unordered_map<const void*, Entry<Gl_Programs>> Programs;
    Gl_Program Depth_Mesh, Depth_Sprite;
    Gl_State Fixed_State;
    GLuint White = 0;
    GLuint Quad_Array = 0, Quad_Vertices = 0, Quad_Indices = 0, Instances = 0;
};

// Compiles and links a program from full sources, binding the fixed attribute locations. Logs and
// returns an invalid program on failure.
Gl_Program Build_Program(const std::string& name, const std::string& vertex, const std::string& fragment);

// Fixed attribute locations shared by every program.
enum Gl_Attribute : GLuint {
    Attr_Position = 0,
    Attr_Normal = 1,
    Attr_Uv = 2,
    Attr_Color = 3,
    Attr_Instance_Model = 4, // 4 to 7: the columns of a mat4
    Attr_Instance_Color = 8,
};

} // namespace Engine

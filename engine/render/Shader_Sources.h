#pragma once
// Renderer internals: the GLSL the renderer adds around shader assets.
#include "engine/render/Shader.h"

#include <string>
#include <vector>

namespace Engine::Shader_Sources {
const std::string& Vertex_Prelude();
const std::string& Fragment_Prelude();
// The vertex stage used when a shader gives none.
const std::string& Default_Vertex(e_Shader_Input input);
// Shadow map passes (depth only).
const std::string& Depth_Vertex(e_Shader_Input input);
const std::string& Depth_Fragment();
// Whether the source declares "uniform float NAME;" (a name the shader may compile in as a constant).
bool Declares_Float_Uniform(const std::string& source, const std::string& name);
// The source with each named float uniform's declaration made a constant of the value at the same place.
std::string With_Constants(std::string source, const std::vector<std::string>& names,
                           const std::vector<float>& values);
// One triangle over the whole viewport, from the vertex index alone (no attributes; passes over a
// target's texels, with a VAO of no buffers bound).
const std::string& Full_Viewport_Vertex();
// The 2D canvas.
const std::string& Canvas_Vertex();
const std::string& Canvas_Fragment();
} // namespace Engine::Shader_Sources

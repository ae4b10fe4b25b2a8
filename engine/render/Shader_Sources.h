#pragma once
// Renderer internals: the GLSL the renderer adds around shader assets.
#include "engine/render/Shader.h"

#include <string>

namespace Engine::Shader_Sources {
const std::string& Vertex_Prelude();
const std::string& Fragment_Prelude();
// The vertex stage used when a shader gives none.
const std::string& Default_Vertex(e_Shader_Input input);
// Shadow map passes (depth only).
const std::string& Depth_Vertex(e_Shader_Input input);
const std::string& Depth_Fragment();
// The 2D canvas.
const std::string& Canvas_Vertex();
const std::string& Canvas_Fragment();
} // namespace Engine::Shader_Sources

#pragma once

namespace Engine {

class Runtime;

// Registers the renderer's component types ("Camera", "Light", "Mesh_Renderer", "Sprite_Renderer")
// with the runtime's type registry, once (later calls do nothing). Install_Renderer calls it; tools
// that load content without a renderer call it themselves.
void Register_Render_Types(Runtime& runtime);

} // namespace Engine

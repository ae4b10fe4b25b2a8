#pragma once

namespace Engine {

class Runtime;

// Registers the renderer's component types ("Camera", "Light", "Mesh_Renderer", "Sprite_Renderer")
// with the runtime's type registry, once (later calls do nothing), and the render asset kinds with the
// runtime's Content_Library if it has one already (otherwise call Register_Render_Asset_Kinds when
// installing it). Install_Renderer calls this; tools that load content without a renderer call it.
void Register_Render_Types(Runtime& runtime);

} // namespace Engine

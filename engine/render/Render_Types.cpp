/*
 * Registers the render component types and asset kinds with a runtime.
 */
#include "engine/render/Render_Types.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Sprite_Renderer.h"

namespace Engine {

void Register_Render_Types(Runtime& runtime) {
    Type_Registry& types = runtime.Get_Types();
    // Camera stands for the whole set: once it is registered, later calls end here, before the
    // library is looked up, so a library added afterwards gets no asset kinds from this function.
    if (types.Find("Camera")) return;
    if (Content_Library* library = runtime.Find_Service<Content_Library>())
        Register_Render_Asset_Kinds(*library);
    types.Register<Camera>("Camera");
    types.Register<Light>("Light");
    types.Register<Mesh_Renderer>("Mesh_Renderer");
    types.Register<Sprite_Renderer>("Sprite_Renderer");
}

} // namespace Engine

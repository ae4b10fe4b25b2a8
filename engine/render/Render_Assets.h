#pragma once

namespace Engine {

class Content_Library;

// Teaches the content library the renderer's asset kinds (keys of an asset's JSON object):
//   "mesh"           {"shape": "box" | "sphere" | "cylinder" | "cone" | "torus" | "disc" | "capsule" |
//                     "plane" | "quad", the shape's sizes: "size", "radius", "height", "major_radius",
//                     "minor_radius", "segments", "rings", "sides", "subdivisions"; a disc's "inner_radius"}
//                    or {"parts": [{shape and sizes, "position", "rotation" (Euler degrees), "scale"}...]},
//                    one submesh per part;
//   "material"       {"shader": built-in or shader asset name, "blend": "opaque" | "alpha" | "additive",
//                     "cull": "back" | "front" | "none", "depth_write", "render_queue",
//                     "properties": {"_Name": number | [r, g, b(, a)] | "#rrggbb(aa)" | {"int": n} |
//                     asset name of a texture, render target or sprite (its texture)}};
//   "render_target"  {"size": [w, h] or "width", "height"; "filter": "linear" | "nearest"};
//   "sprite"         {"shape", "resolution", "softness", "ring_width", "star_points", "star_inner",
//                     "size": number or [w, h], "image": texture asset};
//   "shader"         {"input": "mesh" | "sprite", "vertex" / "fragment": files under the content root,
//                     or "vertex_source" / "fragment_source" inline; "defaults": like "properties"};
//   "texture"        {"file": a PNG under the content root, or "color" with "size"; "filter",
//                     "wrap": "clamp" | "repeat"}.
// Unknown keys and values of the wrong type fail with the key named.
void Register_Render_Asset_Kinds(Content_Library& library);

} // namespace Engine

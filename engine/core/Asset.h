#pragma once
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace Engine {

class Scene_Object;

// A shared asset declared in content (material, render target, mesh, sprite, sound clip, template...).
// Held by std::shared_ptr; the content library releases those nothing else holds.
class Asset : public Object {
public:
    std::string Name;
};

// An object template: instantiated under a parent, keeping its local pose. Components of the new
// objects are created at once when the parent is active.
class Template : public Asset {
public:
    virtual Scene_Object* Instantiate(Scene_Object& parent) = 0;
};

} // namespace Engine

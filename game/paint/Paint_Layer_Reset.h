#pragma once

namespace Engine {
class Camera;
}

namespace Frosting {

class Paint_Effect;
class Settings;

// The paint layers, the guide and shadow layers and the two plate materials are shared assets that
// outlive a level: left alone, a new level's cake would show the previous level's paint as soon as its
// first painting step puts a paint material on the plate (a layer keeps its picture until the step that
// next uses it renders). The level's first painting step therefore starts from a clean slate.
namespace Paint_Layer_Reset {

// The colour a layer has on a plate material before its step sets one: nothing shows.
constexpr float Hidden_Alpha = 0.0f;

// Whether step is the first painting step in its level's step list.
bool Is_First_Painting_Step(const Paint_Effect& step);

// Clears every paint layer, the guide layer and the object shadow layer to transparent black with the
// given camera (its target and culling mask are restored), and on both plate materials hides every
// layer colour and turns the guide and the object shadow off.
void Reset(const Settings& settings, Engine::Camera& camera);

} // namespace Paint_Layer_Reset
} // namespace Frosting

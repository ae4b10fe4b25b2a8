#pragma once

namespace Engine {
class Type_Registry;
}

namespace Frosting {
// Registers every component class of the game for content files: the runner and the tests that open
// the shipped content use this one list, so a new folder's types reach them all.
void Register_Game_Types(Engine::Type_Registry& types);
} // namespace Frosting

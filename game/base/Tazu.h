#pragma once
#include "engine/core/Object.h"

namespace Frosting {

class Main_Game_Control;
class UI_Control;
class Input_Control;
class Section_Control;
class Game_Control;
class Level_Control;
class Player_Control;
class Camera_Control;
class Audio_Control;
class Analytics_Control;
class Monetization_Control;
class Settings;
class Game_Elements;
class Game_State;
class Level_State;
class Screen_Touch;

// The registry through which every controller reaches every other: the main scene's controllers,
// published by Main_Game_Control when it is created, and the current level's Level_Control and
// Player_Control, linked by Game_Control. References only: the components belong to their scenes, and a
// reference whose target was destroyed reads as empty.
struct Tazu {
    Tazu() = delete;

    static inline Engine::Ref<Frosting::Main_Game_Control> Main_Game_Control;
    static inline Engine::Ref<Frosting::UI_Control> UI_Control;
    static inline Engine::Ref<Frosting::Input_Control> Input_Control;
    static inline Engine::Ref<Frosting::Section_Control> Section_Control;
    static inline Engine::Ref<Frosting::Game_Control> Game_Control;
    static inline Engine::Ref<Frosting::Level_Control> Level_Control;
    static inline Engine::Ref<Frosting::Player_Control> Player_Control;
    static inline Engine::Ref<Frosting::Camera_Control> Camera_Control;
    static inline Engine::Ref<Frosting::Audio_Control> Audio_Control;
    static inline Engine::Ref<Frosting::Analytics_Control> Analytics_Control;
    static inline Engine::Ref<Frosting::Monetization_Control> Monetization_Control;
    static inline Engine::Ref<Frosting::Settings> Settings;
    static inline Engine::Ref<Frosting::Game_Elements> Game_Elements;

    // The same objects for the folders below theirs (see docs/ARCHITECTURE.md): Game_Control as its
    // Game_State, Player_Control as its Level_State, and UI_Control's touch surface. Written with the
    // references above by the same writers, through Link() so the two never disagree.
    static inline Engine::Ref<Frosting::Game_State> Game_State;
    static inline Engine::Ref<Frosting::Level_State> Level_State;
    static inline Engine::Ref<Frosting::Screen_Touch> Screen_Touch;

    // Set a registry reference and its view together (an empty reference clears both). Templates, so
    // that the conversion to the view is checked where the member's type is complete: in its writer.
    template <class T> static void Link_Game_Control(const Engine::Ref<T>& game) {
        Game_Control = game;
        Game_State = game;
    }
    template <class T> static void Link_Player_Control(const Engine::Ref<T>& player) {
        Player_Control = player;
        Level_State = player;
    }
};

} // namespace Frosting

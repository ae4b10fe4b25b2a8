#pragma once
#include "engine/core/Change_Tracker.h"
#include "engine/core/Frame_Time.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene_Manager.h"
#include "engine/core/Type_Registry.h"

#include <chrono>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene_Object;
class Component;

// Stages of a frame that services hook into, in the order they run. Between them the runtime does
// its own work (see Run_Frame).
enum class e_Frame_Stage { Physics_Step, Input, After_Update, Tweens, Pre_Render, Render, End_Of_Frame };

// A service that lives as long as the runtime (renderer, audio, physics...). Services are destroyed
// in the reverse order of their addition, after every scene.
class Service {
public:
    virtual ~Service() = default;
};

struct Runtime_Options {
    float Fixed_Frame_Time = 0.0f; // > 0: every frame advances by exactly this (tests, --fixed-dt)
    float Physics_Step = 0.02f;
    std::uint64_t Seed = 1;
};

// The frame loop. One frame, all on the calling thread:
//  1. the clock advances (frame time, game time with the time scale);
//  2. physics steps at the fixed step, each followed by the routines waiting for a physics step;
//  3. finished scene loads and unloads report;
//  4. input;
//  5. first-frame calls of newly enabled components, then every-frame calls (then After_Update hooks);
//  6. timed routines whose wait is over;
//  7. tweens;
//  8. rendering (Pre_Render, then Render hooks);
//  9. end of frame: destroyed objects leave their scenes (then End_Of_Frame hooks).
class Runtime {
public:
    explicit Runtime(Runtime_Options options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Frame_Time& Get_Time() { return Time; }
    const Frame_Time& Get_Time() const { return Time; }
    Random& Get_Random() { return Rng; }
    Scene_Manager& Get_Scenes() { return Scenes; }
    Routine_Scheduler& Get_Routines() { return Routines; }
    Type_Registry& Get_Types() { return Types; }
    Change_Tracker& Get_Changes() { return Changes; }
    Lifecycle& Get_Lifecycle() { return Life_Cycle; }
    const Runtime_Options& Get_Options() const { return Options; }

    // One frame of the fixed frame time if set, otherwise of the wall clock since the last frame.
    void Run_Frame();
    void Run_Frame(float delta_seconds);
    void Run_Frames(int count);
    // Runs frames until at least the given game time has passed.
    void Run_For(double seconds);

    // Unscaled seconds until the runtime next has work of its own, with no outside input: 0 when the
    // next frame has some (a routine waiting a frame or a condition, a scene request, a wake source
    // saying so), the earliest timed wait otherwise, infinity when nothing is due. A runner that follows
    // the wall clock may wait this long (or for an event) before the next frame once a frame has shown
    // nothing new.
    double Get_Next_Wake() const;
    // A service's own wake: unscaled seconds until it next needs a frame (0: the next one; infinity: none).
    using Wake_Source = std::function<double()>;
    std::uint64_t Add_Wake_Source(Wake_Source source);
    void Remove_Wake_Source(std::uint64_t id);

    using Hook_Id = std::uint64_t;
    Hook_Id Add_Hook(e_Frame_Stage stage, std::function<void()> hook, int order = 0);
    void Remove_Hook(Hook_Id id);

    template <class T> T* Find_Service() const {
        auto it = Service_Index.find(typeid(T));
        return it == Service_Index.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args> T& Add_Service(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        Service_Index[typeid(T)] = service.get();
        Services.push_back(std::move(service));
        return ref;
    }

    // Asks the loop to stop after this frame. A runner returns Get_Exit_Code() from main: the first
    // non-zero code asked for, so a later plain quit cannot hide a failure.
    void Request_Quit(int exit_code = 0) {
        Quit_Requested = true;
        if (Exit_Code == 0) Exit_Code = exit_code;
    }
    bool Is_Quit_Requested() const { return Quit_Requested; }
    int Get_Exit_Code() const { return Exit_Code; }

    void Destroy_At_End_Of_Frame(Scene_Object& object);
    void Destroy_At_End_Of_Frame(Component& component);
    // Frees what was destroyed this frame (also usable outside the loop, e.g. by tests and tools).
    void Flush_Destroyed();

private:
    void Run_Hooks(e_Frame_Stage stage);

    struct Hook {
        Hook_Id Id;
        e_Frame_Stage Stage;
        int Order;
        std::function<void()> Call;
    };

    Runtime_Options Options;
    Frame_Time Time;
    Random Rng;
    Change_Tracker Changes;
    Type_Registry Types;
    Lifecycle Life_Cycle;
    Routine_Scheduler Routines;
    Scene_Manager Scenes;
    std::vector<Hook> Hooks;
    std::vector<std::pair<Hook_Id, std::function<void()>>> Stage_Calls; // reused by Run_Hooks
    Hook_Id Last_Hook = 0;
    std::vector<std::pair<std::uint64_t, Wake_Source>> Wake_Sources;
    std::uint64_t Last_Wake_Source = 0;
    std::vector<std::unique_ptr<Service>> Services;
    std::unordered_map<std::type_index, Service*> Service_Index;
    std::vector<Ref<Scene_Object>> Pending_Objects;
    std::vector<Ref<Component>> Pending_Components;
    std::chrono::steady_clock::time_point Last_Frame_Start{};
    bool Quit_Requested = false;
    int Exit_Code = 0;
};

} // namespace Engine

#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Component;
struct Frame_Time;
class Routine_Scheduler;

// What a routine can wait for (co_await Wait_Seconds{0.25}).
struct Wait_Seconds {
    double Seconds;
};
struct Wait_Frame {};
struct Wait_Physics_Step {};
struct Wait_Until {
    std::function<bool()> Done;
};
// Work that finishes in a later frame (scene loads and unloads); a routine can co_await it.
struct Async_Operation {
    bool Done = false;
    bool Failed = false;
};

enum class e_Routine_Wait { None, Seconds, Frame, Physics_Step, Until };

struct Routine_State {
    std::uint64_t Id = 0;
    std::coroutine_handle<> Handle;
    Component* Owner = nullptr;
    e_Routine_Wait Wait = e_Routine_Wait::None;
    double Resume_Time = 0.0;
    std::uint64_t Wait_Frame = 0;
    std::uint64_t Wait_Physics = 0;
    std::function<bool()> Until;
    bool Running = false;
    bool Finished = false;
    Routine_Scheduler* Scheduler = nullptr;
};

// The coroutine type of timed routines. Made by calling a coroutine function; started with
// Component::Start_Routine.
class Routine {
public:
    struct promise_type;
    using Handle_Type = std::coroutine_handle<promise_type>;

    struct Awaiter {
        Routine_State* State;
        e_Routine_Wait Wait;
        double Seconds = 0.0;
        std::function<bool()> Until;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine_State* State = nullptr;
        Routine get_return_object() { return Routine(Handle_Type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        Awaiter await_transform(Wait_Seconds wait) {
            return {State, e_Routine_Wait::Seconds, wait.Seconds, {}};
        }
        Awaiter await_transform(Wait_Frame) { return {State, e_Routine_Wait::Frame, 0.0, {}}; }
        Awaiter await_transform(Wait_Physics_Step) { return {State, e_Routine_Wait::Physics_Step, 0.0, {}}; }
        Awaiter await_transform(Wait_Until wait) {
            return {State, e_Routine_Wait::Until, 0.0, std::move(wait.Done)};
        }
        Awaiter await_transform(std::shared_ptr<Async_Operation> operation) {
            return {State, e_Routine_Wait::Until, 0.0, [operation] { return !operation || operation->Done; }};
        }
    };

    Routine(Routine&& other) noexcept : Handle(other.Handle) { other.Handle = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (Handle) Handle.destroy();
    }
    Handle_Type Release() { return std::exchange(Handle, {}); }

private:
    explicit Routine(Handle_Type handle) : Handle(handle) {}
    Handle_Type Handle;
};

// Stops a routine early; harmless when it has already ended.
class Routine_Handle {
public:
    Routine_Handle() = default;
    explicit Routine_Handle(std::weak_ptr<Routine_State> state) : State(std::move(state)) {}
    bool Is_Running() const;
    void Stop();

private:
    std::weak_ptr<Routine_State> State;
};

// Resumes routines in the order they were started. A wait of t seconds begun at game time T resumes in
// the first later frame whose game time is at least T + t; a wait of one frame (or of 0 s) resumes in
// the next frame; a physics wait resumes right after the next physics step.
class Routine_Scheduler {
public:
    explicit Routine_Scheduler(const Frame_Time& time) : Time(time) {}
    ~Routine_Scheduler();
    Routine_Scheduler(const Routine_Scheduler&) = delete;
    Routine_Scheduler& operator=(const Routine_Scheduler&) = delete;

    Routine_Handle Start(Component& owner, Routine routine);
    void Stop(Routine_State& state);
    void Stop_All(const Component& owner);
    // Frame stages.
    void Resume_After_Physics_Step();
    void Resume_Frame();
    std::size_t Get_Count() const { return States.size(); }
    // Game seconds until a routine may resume: 0 when one waits for a frame, a condition or an
    // operation (they are looked at every frame), the earliest timed or physics wait otherwise,
    // infinity when none waits.
    double Get_Next_Wake() const;

private:
    friend struct Routine::Awaiter;
    void Resume(Routine_State& state);
    void Sweep();

    const Frame_Time& Time;
    std::vector<std::shared_ptr<Routine_State>> States; // in start order
    std::uint64_t Next_Id = 1;
    int Resume_Depth = 0;
};

} // namespace Engine

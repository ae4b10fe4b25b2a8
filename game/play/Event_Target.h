#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Frosting {

// The small record an event with a payload carries.
struct Event_Payload {
    std::int32_t i1 = 0;
    std::string s1; // empty, never missing
    explicit Event_Payload(std::int32_t int_1) : i1(int_1) {}
    explicit Event_Payload(std::string string_1) : s1(std::move(string_1)) {}
    Event_Payload(std::int32_t int_1, std::string string_1) : i1(int_1), s1(std::move(string_1)) {}
};

// Listeners are held by shared pointer so that the same listener can be removed again: two listeners
// are the same when they are the same pointer.
using Payload_Listener = std::shared_ptr<const std::function<void(const Event_Payload&)>>;
using Plain_Listener = std::shared_ptr<const std::function<void()>>;
inline Payload_Listener Make_Payload_Listener(std::function<void(const Event_Payload&)> f) {
    return std::make_shared<const std::function<void(const Event_Payload&)>>(std::move(f));
}
inline Plain_Listener Make_Plain_Listener(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

// An event: listeners called in the order they were added. A listener added twice is called twice;
// removing it takes away its last addition. A call sees the listeners as they were when it began.
template <class Listener> class Event_List {
public:
    void Add(Listener listener) { Listeners.push_back(std::move(listener)); }
    void Remove(const Listener& listener) {
        for (auto it = Listeners.rbegin(); it != Listeners.rend(); ++it)
            if (*it == listener) {
                Listeners.erase(std::next(it).base());
                return;
            }
    }
    template <class... Args> void Invoke(const Args&... args) const {
        const auto snapshot = Listeners;
        for (const auto& listener : snapshot)
            if (listener && *listener) (*listener)(args...);
    }
    std::size_t Size() const { return Listeners.size(); }

private:
    std::vector<Listener> Listeners;
};
using Event_1p = Event_List<Payload_Listener>;
using Event_0p = Event_List<Plain_Listener>;

// An event key: a value of any enumeration. Keys of two enumerations never meet, even with equal values.
struct Event_Key {
    std::type_index Type;
    std::int64_t Value;
    template <class E> static Event_Key Of(E name) {
        static_assert(std::is_enum_v<E>, "event names are enumeration values");
        return {typeid(E), static_cast<std::int64_t>(name)};
    }
    friend bool operator<(const Event_Key& a, const Event_Key& b) {
        return a.Type != b.Type ? a.Type < b.Type : a.Value < b.Value;
    }
};

// A general event bus that level content can use: listeners register under an enumeration value and
// emitting that value calls them. Events with and without a payload are kept apart.
class Event_Target : public Engine::Component {
public:
    template <class E> void On_Event(E eventName, Payload_Listener listener) {
        Init();
        (*eventDictionary)[Event_Key::Of(eventName)].Add(std::move(listener));
    }
    template <class E> void On_Event(E eventName, Plain_Listener listener) {
        Init();
        (*eventDictionary_np)[Event_Key::Of(eventName)].Add(std::move(listener));
    }
    // The event stays in the map even when its last listener goes.
    template <class E> void Off_Event(E eventName, const Payload_Listener& listener) {
        Init();
        if (auto it = eventDictionary->find(Event_Key::Of(eventName)); it != eventDictionary->end())
            it->second.Remove(listener);
    }
    template <class E> void Off_Event(E eventName, const Plain_Listener& listener) {
        Init();
        if (auto it = eventDictionary_np->find(Event_Key::Of(eventName)); it != eventDictionary_np->end())
            it->second.Remove(listener);
    }
    template <class E> void Emit_Event(E eventName, const Event_Payload& param1) {
        Init();
        if (auto it = eventDictionary->find(Event_Key::Of(eventName)); it != eventDictionary->end())
            it->second.Invoke(param1);
    }
    template <class E> void Emit_Event(E eventName) {
        Init();
        if (auto it = eventDictionary_np->find(Event_Key::Of(eventName)); it != eventDictionary_np->end())
            it->second.Invoke();
    }
    // Number of events known with and without a payload (for inspection).
    std::size_t Get_Event_Count() const { return (eventDictionary ? eventDictionary->size() : 0); }
    std::size_t Get_Plain_Event_Count() const { return (eventDictionary_np ? eventDictionary_np->size() : 0); }

private:
    void Init() {
        if (!eventDictionary) eventDictionary.emplace();
        if (!eventDictionary_np) eventDictionary_np.emplace();
    }
    std::optional<std::map<Event_Key, Event_1p>> eventDictionary;
    std::optional<std::map<Event_Key, Event_0p>> eventDictionary_np;
};

} // namespace Frosting

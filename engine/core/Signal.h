#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// A list of listeners called in subscription order. Listeners added during a call are not called by
// that call; listeners removed during a call are skipped from then on.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Subscribe(Listener listener) {
        Entries.push_back({++Last_Id, std::move(listener)});
        return Last_Id;
    }
    void Unsubscribe(Id id) {
        for (auto& entry : Entries)
            if (entry.Key == id) entry.Call = nullptr;
        if (Depth == 0) Compact();
    }
    void Emit(Args... args) {
        ++Depth;
        const std::size_t count = Entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Entries[i].Call) {
                auto call = Entries[i].Call; // the entry may move if a listener subscribes
                call(args...);
            }
        if (--Depth == 0) Compact();
    }
    std::size_t Size() const { return Entries.size(); }

private:
    struct Entry {
        Id Key;
        Listener Call;
    };
    void Compact() { std::erase_if(Entries, [](const Entry& e) { return !e.Call; }); }
    std::vector<Entry> Entries;
    Id Last_Id = 0;
    int Depth = 0;
};

} // namespace Engine

#pragma once
#include <memory>

namespace Engine {

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct Life_Block {
    bool Alive = true;
};

// Base of everything a reference can point at: scene objects, components, scenes, assets.
class Object {
public:
    Object() : Life(std::make_shared<Life_Block>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Life->Alive = false; }

    const std::shared_ptr<Life_Block>& Get_Life() const { return Life; }

private:
    std::shared_ptr<Life_Block> Life;
};

// A reference that knows when its target is gone: Get() is null once the target was destroyed,
// so "skip it if it no longer exists" is one test. Works for interfaces of an Object too.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, const Object& owner) : Target(target), Life(target ? owner.Get_Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>>>
    Ref(U* target) : Target(target), Life(target ? target->Get_Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Target(other.Get()), Life(other.Get() ? other.Get_Life_Block() : nullptr) {}

    T* Get() const { return Life && Life->Alive ? Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }
    // True when the reference was set and its target has since been destroyed.
    bool Is_Dangling() const { return Life && !Life->Alive; }
    const std::shared_ptr<Life_Block>& Get_Life_Block() const { return Life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Target = nullptr;
    std::shared_ptr<Life_Block> Life;
};

} // namespace Engine

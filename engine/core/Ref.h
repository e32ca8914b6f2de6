#pragma once

#include <memory>

namespace engine {

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// A weak reference to a scene object or component. It reads as empty once its target
// is destroyed, so an optional reference never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* target) {
        if (target) {
            ptr_ = target;
            life_ = target->LifetimeToken();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Get()) {
        if (ptr_) life_ = ptr_->LifetimeToken();
    }

    [[nodiscard]] T* Get() const {
        const auto life = life_.lock();
        return life && life->alive ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Lifetime> life_;
};

}  // namespace engine

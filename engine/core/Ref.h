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
            lifetime_ = life_.lock().get();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Get()) {
        if (ptr_) {
            life_ = ptr_->LifetimeToken();
            lifetime_ = life_.lock().get();
        }
    }

    // An object and the references to it live in one world, on that world's thread, so a
    // token that still has its owner cannot go between the check and the read: no need to
    // lock it (an atomic increment and decrement on every call, and Get runs everywhere).
    [[nodiscard]] T* Get() const { return !life_.expired() && lifetime_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Lifetime> life_;
    // The token life_ observes, read only while life_ has not expired.
    const Lifetime* lifetime_ = nullptr;
};

}  // namespace engine

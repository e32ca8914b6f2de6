#pragma once

#include <concepts>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween animates: an identity to kill it by (KillTweensOf) and the liveness token of the
// object that owns the animated value. Once that object is destroyed the tween stops without
// another setter call or callback, so a tween never writes into freed memory.
//
// The identity is the address exactly as given: a tween linked to `*this` inside a component is
// killed by KillTweensOf(this) from the same class.
struct TweenLink {
    std::shared_ptr<Lifetime> life;
    const void* target = nullptr;

    // No owner: the tween lives until it completes or is killed.
    TweenLink() = default;
    TweenLink(std::shared_ptr<Lifetime> token, const void* identity = nullptr)
        : life(std::move(token)), target(identity) {}
    template <class T>
    requires std::derived_from<T, Object> TweenLink(const T& object) : life(object.LifetimeToken()), target(&object) {}
    // A transform lives exactly as long as its scene object.
    TweenLink(const Transform& transform) : life(transform.gameObject().LifetimeToken()), target(&transform) {}

    [[nodiscard]] bool Alive() const { return !life || life->alive; }
};

}  // namespace engine

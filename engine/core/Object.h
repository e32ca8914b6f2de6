#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Common base of scene objects and components: a name and a lifetime that weak
// references observe.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] const std::shared_ptr<Lifetime>& LifetimeToken() const { return life_; }
    // True once Destroy was called; the object itself goes at the end of the frame.
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

protected:
    friend class World;
    std::string name_;
    bool destroyPending_ = false;

private:
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

}  // namespace engine

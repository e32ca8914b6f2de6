#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// Tells the player, once a run, that progress is not being saved and why (a full disk, a
// read-only profile, another program holding it), the moment the profile first says so: on
// its own canvas above every scene, for a few seconds, then out of the way. The game plays on
// from memory and keeps retrying the writes; the notice does not come back when they fail
// again.
class SaveNotice : public engine::Component {
public:
    static constexpr float kShownSeconds = 6.0f;

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> reason;

    // The notice's canvas, kept for the whole run.
    static SaveNotice& Build(engine::World& world);
    // "PROGRESS CANNOT BE SAVED: THE DISK IS FULL".
    [[nodiscard]] static std::string Message(const std::string& problem);

    void Update() override;
    [[nodiscard]] bool Told() const { return told_; }

private:
    bool told_ = false;
    float shownFor_ = 0.0f;
};

}  // namespace game

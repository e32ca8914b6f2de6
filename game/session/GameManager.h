#pragma once

#include "engine/core/Component.h"

namespace game {

// The profile object of a scene: it sits in every scene so that the profile is complete
// before anything reads it. The first one created stays for the whole run; each creation
// (also of the duplicates that destroy themselves) fills in missing keys so a fresh install
// starts from a complete profile. The profile itself is the session's (GameSession::profile).
class GameManager : public engine::Component {
public:
    static constexpr int kCarCount = 12;

    void Awake() override;
};

}  // namespace game

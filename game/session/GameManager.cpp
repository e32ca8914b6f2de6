#include "game/session/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/profile/ProfileLimits.h"
#include "game/session/GameSession.h"

namespace game {

void GameManager::Awake() {
    GameSession& session = Session(*this);
    if (session.gameManager && session.gameManager.Get() != this) {
        world().Destroy(&gameObject());
    } else {
        session.gameManager = this;
        world().DontDestroyOnLoad(&gameObject());
    }
    // A duplicate about to go still fills in: a scene may bring the only copy of a new key.
    session.profile.CarUnlockKeys(kCarCount);
    session.profile.FillMissingKeys();
    // Before any reader starts: a value from a damaged or hand-edited file is raced only after
    // it has been brought back inside its limit.
    ProfileLimits::Repair(session.profile.Store(), session.profile.Now());
}

}  // namespace game

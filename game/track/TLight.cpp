#include "game/track/TLight.h"

#include "engine/core/GameObject.h"
#include "game/profile/AudioClipName.h"
#include "game/profile/AudioManager.h"
#include "game/profile/GameManager.h"
#include "game/track/GameState.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/vehicle/Player.h"

namespace game {

void TLight::TrafficSoundPlay() { AudioManager::Play(AudioClipName::TrafficSound); }

void TLight::CallHUD() {
    LevelManager::gameState = GameState::Normal;
    Player* player = Player::instance;
    if (engine::GameObject* label = player ? player->nameCanvas.Get() : nullptr) label->SetActive(true);

    const int level = GameManager::Level();
    if (level > 1) {
        if (HUD* hud = HUD::instance; hud && hud->retryButton) hud->retryButton->SetActive(true);
        // The start check nudges a player who sits in neutral; only the neutral layouts have one.
        if (level > 4 && GameManager::DriveMode() <= 1 && player) player->PlayerStartCheck();
    }
    // Last: hiding the object ends the light sequence that called us.
    gameObject().SetActive(false);
}

}  // namespace game

#include "game/track/TLight.h"

#include "engine/core/GameObject.h"
#include "game/profile/AudioClipName.h"
#include "game/profile/AudioManager.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/StartLights.h"
#include "game/vehicle/Player.h"

namespace game {

void TLight::TrafficSoundPlay() { Session(*this).audio.Play(AudioClipName::TrafficSound); }

void TLight::CallHUD() {
    RaceContext& race = Race(*this);
    // Green: the screens show what the race needs (the retry button from level 2 on).
    race.BeginRace();
    Player* player = race.player.Get();
    if (engine::GameObject* label = player ? player->nameCanvas.Get() : nullptr) label->SetActive(true);

    const Profile& profile = Session(*this).profile;
    const int level = profile.Level();
    // The start check nudges a player who sits in neutral; only the neutral layouts have one.
    if (level > 4 && profile.DriveMode() <= 1 && player) player->PlayerStartCheck();
    // Last, as hiding the object ends the light sequence that called us. A green lit by the
    // sequence stays up a moment: hidden in the frame it came on, nobody would ever see it.
    if (auto* lights = GetComponent<StartLights>(); lights && lights->GreenLit()) {
        lights->GoAfterGreen();
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game

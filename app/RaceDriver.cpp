#include "app/RaceDriver.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/profile/GameManager.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/vehicle/Player.h"

namespace app {
namespace {
// Forward gears of the car: 5 plus the transmission upgrade.
int TopGear() { return 5 + game::GameManager::TransmissionUpgrade(); }
// A player needs a moment after the tap before touching the lever.
constexpr int kFramesBeforeFirstGear = 20;
}  // namespace

RaceDriver::RaceDriver(Driver strategy) : strategy_(strategy) { executionOrder_ = 100; }

float RaceDriver::ShiftUpRatio(Driver strategy) {
    switch (strategy) {
        case Driver::Perfect: return 0.9f;
        case Driver::Early: return 0.35f;
        case Driver::Late: return 1.0f;
        case Driver::Idle: return 2.0f;
    }
    return 0.9f;
}

void RaceDriver::Update() {
    if (!tapped_) {
        TapToPlay();
        return;
    }
    ++framesSinceTap_;
    Shift();
}

void RaceDriver::TapToPlay() {
    game::HUD* hud = game::HUD::instance;
    if (!hud) return;
    const auto point = hud->TapToPlayScreenPoint();
    if (!point) return;
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    input->PointerDown(*point);
    input->PointerUp(*point);
    tapped_ = true;
}

void RaceDriver::Shift() {
    game::Player* player = game::Player::instance;
    if (!player || strategy_ == Driver::Idle || framesSinceTap_ < kFramesBeforeFirstGear) return;
    // The first level has no start lights: the race begins with the first touch of the lever.
    if (game::LevelManager::gameState == game::GameState::BeforeStart && game::GameManager::Level() == 1) {
        game::LevelManager::gameState = game::GameState::Normal;
    }
    if (game::LevelManager::gameState != game::GameState::Normal) return;
    if (player->currentGear == 0) {
        player->currentGear = 1;
        return;
    }
    // "Late" holds the red line until the needle bounces.
    const bool wantsUp = strategy_ == Driver::Late ? player->oran >= 0.99f : player->oran > ShiftUpRatio(strategy_);
    if (wantsUp && player->currentGear < TopGear()) player->currentGear += 1;
}

}  // namespace app

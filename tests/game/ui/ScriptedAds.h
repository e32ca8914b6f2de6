#pragma once

#include <memory>

#include "game/ads/AdSession.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/ui/ExplodePanel.h"
#include "game/ui/NitroScreen.h"
#include "tests/game/vehicle/FinishScene.h"

namespace game::test {

// The strip of the finish tests with the run's ad manager over the local advertising service,
// which answers every rewarded video as `adAnswer` says, on the frame after it was asked for.
class FinishSceneWithAds : public FinishScene {
protected:
    // How the service answers; a fixture sets it before SetUp runs.
    LocalAdAnswer adAnswer = LocalAdAnswer::Ready;

    void SetUp() override {
        FinishScene::SetUp();
        UseAds(adAnswer);
    }
    void UseAds(LocalAdAnswer answer) {
        ads = std::make_unique<LocalAdvertisementManager>(answer, 0.0f, 1);
        TheSession().InstallAds(ads.get());
        world->AddSubsystem<AdSession>(
            *world, AdSession::Services{*ads, &ads->Mediation(), nullptr, [this] { ads->Tick(); }}, AdSettings{});
    }

    NitroScreen& nitro() { return *TheRace().nitro.Get(); }
    ExplodePanel& explode() { return *TheRace().explodePanel.Get(); }

    std::unique_ptr<LocalAdvertisementManager> ads;
};

}  // namespace game::test

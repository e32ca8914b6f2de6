#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class OverheatWarning;

struct RaceEvent;

// The in-race screen: the shift pattern in use, the tachometer and speed, the progress bar,
// the start lights, the retry button and the captions the race raises (gear hints, the stall).
// It reads the car once every Update has run, and answers the race's events; nothing in the
// race calls it.
class RaceReadouts : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The shift-pattern panel that fits the drive mode and the gearbox; null while unset.
    [[nodiscard]] engine::GameObject* selectedGear() const;
    // The race layout appears at the tap to play and goes when the car finishes.
    void ShowRaceLayout();
    void HideRaceLayout();
    // The gear hint: true for "GEAR UP!", false for "GEAR DOWN!". A hint while one plays restarts it.
    void GearTextAnimater(bool upOrDown);
    // The stall caption floats up the display and fades out.
    void EngineStopFunc();
    // The engine-fire warning lights up, and fades out once the engine is calm again.
    void ShowEngineFire();
    void FadeOutEngineFire();
    // The tachometer needle at the car's shown ratio (LateUpdate does it while the race runs).
    void SetNeedle();

    // Shift-pattern panels: the neutral layout with 5 to 8 forward gears, then the M layout.
    engine::Ref<engine::GameObject> gearArea, gearArea6, gearArea7, gearArea8;
    engine::Ref<engine::GameObject> gearAreaM, gearArea6M, gearArea7M, gearArea8M;
    // Where the shift-pattern panels are parented in the race layout.
    engine::Ref<engine::GameObject> gearPanelHolder;
    engine::Ref<engine::GameObject> speedoMeterArea;
    engine::Ref<engine::GameObject> upperPanel;
    engine::Ref<engine::GameObject> trafficLight;
    engine::Ref<engine::GameObject> inputPanelM;
    engine::Ref<engine::GameObject> retryButton;
    // The finish nitro's tap panel.
    engine::Ref<engine::GameObject> nitroPanel;
    engine::Ref<engine::Text> gearUpAndDownText;
    engine::Ref<engine::Text> engineStopText;
    engine::Ref<engine::Image> fireAnim;
    // Beside the flame: the red pulse and its caption, while the engine runs hot.
    engine::Ref<OverheatWarning> overheatWarning;

    engine::Ref<engine::Text> kmhText;
    // The player's progress bar: how much of the level's distance the car has covered.
    engine::Ref<engine::Slider> playerProBar;
    // The tachometer needle, turned by its rotation about z.
    engine::Ref<engine::Image> playerRpmBar;

private:
    void OnRaceEvent(const RaceEvent& event);

    // Grows with every gear hint, so the fade queued by a hint that was cut short never runs.
    unsigned gearHintGeneration_ = 0;
    // The warning's fade-out is under way; it hides the warning when it completes.
    bool fireFadingOut_ = false;
};

}  // namespace game

#include "game/vehicle/Player.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

// The tachometer: the shown ratio (oran), its smoothing and the red-line bounce, and the
// engine rules that run on the raw ratio every frame of the race.

namespace game {
namespace {

// The needle falls 0.8 of its travel per second in neutral and trails the ratio by 7.5 % a frame.
constexpr float kNeutralNeedleFall = 0.8f;
constexpr float kNeedleSmoothing = 0.075f;
// Red-line bounce: 20 frames sinking 0.0015 each, 9 climbing 0.003 each, one frame back at 1.
constexpr float kRedlineThreshold = 0.99f;
constexpr int kBounceSinkFrames = 20;
constexpr int kBounceTurnFrame = -9;
constexpr float kBounceSink = 0.0015f;
constexpr float kBounceClimb = 0.003f;

}  // namespace

void Player::ShowGearPanel() {
    if (currentGear < 0) return;
    if (currentGear == 0) {
        FadeOutOverheatWarning();
        oran = std::clamp(oran - kNeutralNeedleFall * engine::Time::deltaTime(), 0.0f, 1.0f);
        ilkOran = oran;
        EndOverheatCountdown();
        return;
    }

    const float raw = EngineSpeedRatio();
    oran = std::clamp(raw, 0.0f, 1.0f);
    const float smoothed = engine::LerpUnclamped(ilkOran, oran, kNeedleSmoothing);
    oran = ilkOran = smoothed;
    RedlineBounce(smoothed);

    ShiftHints();
    EngineStall(raw);
    OverheatWarning(raw);
    OverRevEffect(raw);
    if (KMh > 0.0f && !effects.isGameStarted) StartEffects();
}

void Player::RedlineBounce(float smoothed) {
    if (smoothed <= kRedlineThreshold) {
        pitchFloat = kBounceSinkFrames;
        redlineOran = 1.0f;
        return;
    }
    if (pitchFloat > 0) {
        pitchFloat -= 1;
        redlineOran -= kBounceSink;
        NudgeEngineSoundPitch(-kBounceSink);
    } else if (pitchFloat == kBounceTurnFrame) {
        pitchFloat = kBounceSinkFrames;
        redlineOran = 1.0f;
    } else {
        pitchFloat -= 1;
        redlineOran += kBounceClimb;
        NudgeEngineSoundPitch(kBounceClimb);
    }
    // The needle shows the bounce; the smoothing keeps following the real ratio underneath.
    oran = redlineOran;
}

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The coins of a payout, drawn flying: a burst of coin pictures appears on the prize display,
// scatters out along `paraCurve` and then flies to the coin counter, where each vanishes. It
// only shows what the profile already holds; the counter's own count is widgets::PulseAndCount. The component sits on a full-screen layer above every panel, so the coins
// cross the result card in front of it; the coins are its children.
class CoinFlight : public engine::Component {
public:
    // A scatter is a random point in the unit circle times a random length in this range, times
    // kScatterScale: up to 330 canvas units from the prize.
    static constexpr float kScatterMin = 20.0f;
    static constexpr float kScatterMax = 110.0f;
    static constexpr float kScatterScale = 3.0f;
    static constexpr float kScatterSeconds = 1.0f;
    // The flight to the counter takes a random time in this range, so the coins arrive as a stream.
    static constexpr float kHomingMinSeconds = 0.2f;
    static constexpr float kHomingMaxSeconds = 0.5f;

    // The name of the object template of one flying coin.
    std::string spawnObject = "FlyingCoin";
    // Where the coins appear (the prize display) and where they fly to (the coin counter).
    engine::Ref<engine::RectTransform> startRect;
    engine::Ref<engine::RectTransform> targetRect;
    // The easing of the scatter, over 0..1.
    engine::AnimationCurve paraCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};

    // `count` coins, all made in this frame. Nothing happens without a template or the two
    // rectangles.
    void SendImage(int count);
    // The coins still on their way.
    [[nodiscard]] std::vector<engine::GameObject*> Coins() const;

    // A rectangle's centre as an anchored position of a coin on this layer.
    [[nodiscard]] glm::vec2 LayerPointOf(const engine::RectTransform& rect) const;

private:
    void FlyHome(engine::GameObject& coin);

    std::vector<engine::Ref<engine::GameObject>> coins_;
};

}  // namespace game

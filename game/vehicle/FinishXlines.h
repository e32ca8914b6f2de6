#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// One prize-multiplier line past the finish (a trigger tagged "FinishConfetti"). After a win the
// car coasts over the row; each line it reaches bursts its confetti once, and the farthest one
// reached decides the prize multiplier. The car's finish rules do the counting; this holds the
// line's own state.
class FinishXlines : public engine::Component {
public:
    static constexpr const char* kTag = "FinishConfetti";
    // Emitters on the finish line that burst when the player wins; the settings' sound toggle
    // sets the volume of every source under this tag.
    static constexpr const char* kFinishConfettiTag = "Confetti";
    // The pop of a finish cannon with the sound on.
    static constexpr float kConfettiVolume = 0.5f;

    engine::Ref<engine::ParticleSystem> confetti1;
    engine::Ref<engine::ParticleSystem> confetti2;
    int carpanMiktari = 1;  // "multiplier amount": this line's prize multiplier
    bool isTriggered = false;

    // The prize of a win at `lastKmh` (km/h at the finish, whole) that came to rest past
    // `lastLine` (none when the car stopped short of the first line).
    struct Prize {
        int levelMoney = 0;
        int lastMultiplier = 0;
    };
    static constexpr int kMinPrize = 10;
    static constexpr int kMaxPrize = 999999;
    [[nodiscard]] static Prize PrizeFor(int lastKmh, const FinishXlines* lastLine);
    // How PrizeFor reached `levelMoney`, for the result card: "16 × 7 = 112" (tens of km/h
    // times the line's multiplier), "16 + 10 = 26" short of the first line, with the paid
    // amount after a comma when the limits cut the sum.
    [[nodiscard]] static std::string PrizeSum(int lastKmh, int lastMultiplier, int levelMoney);

    // Plays both bursts.
    void Burst();

    // Makes `prizeLine` a multiplier line: this component and its two confetti emitters, at the
    // edges of a road `roadWidth` metres wide.
    static FinishXlines& Attach(engine::GameObject& prizeLine, int carpanMiktari, float roadWidth);
    // Adds the two "Confetti" emitters the finish line bursts at a win; the left one pops, at
    // the volume of the profile's sound level.
    static void DressFinishLine(engine::GameObject& finishLine, float roadWidth);
    // A confetti cannon under `parent`, still until played.
    static engine::ParticleSystem* AddConfetti(engine::GameObject& parent, const std::string& name,
                                               const glm::vec3& localPosition);
};

}  // namespace game

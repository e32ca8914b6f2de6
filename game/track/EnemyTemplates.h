#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class Enemy;
struct CarSettings;

// Ordinary opponents drive the shop's cars, the bosses the boss cars, in boss order.
inline constexpr int kEnemyTemplateCount = 6;
inline constexpr int kBossTemplateCount = 6;
inline constexpr int kFirstBossCar = 6;

// Registers "Enemy0".."Enemy5" (the bodies of cars 0..5) and "Boss0".."Boss5" (cars 6..11),
// each with the opponent's driver component and its records filled in, and the progress-bar
// template "SliderArea" the spawner puts in the HUD.
void RegisterEnemyTemplates(engine::World& world);

[[nodiscard]] std::string EnemyTemplateName(int index);
[[nodiscard]] std::string BossTemplateName(int index);

// Gives an opponent the catalogue values of its car; the spawner sets the engine for the lane.
void ApplyCarSettings(Enemy& enemy, const CarSettings& car);

}  // namespace game

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "content/OpponentPower.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class Enemy;

// Turns the profile's level number into a race, once per load of the race scene: the race
// state, this level's opponent power and count, the boss spacing, the opponent names, the
// player's car and the map. It also holds the race state everyone shares and the fields the
// opponents and the ranking fill in.
//
// Scene data defaults to the shipped content: maps "Map1".."MapN" of content/levels.json,
// cars "Car0".."Car11", names from content/names.txt. Starts before the HUD (order −100).
class LevelManager : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;

    // Defaults named where the tuning is read; the tuning-key register must agree.
    static constexpr std::string_view kLevelArrangerDefault =
        "1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15|16:16|17:17|18:18|19:19|20:20|"
        "21:21|22:22|23:23|24:24|25:25|26:26|27:27|28:28|29:29|30:30|31:31|32:32|33:33|34:34|35:35|36:36|37:37|"
        "38:38|39:39|40:40|41:41|42:42|100:5";
    static constexpr std::string_view kDiscardLevelDefault = "";
    static constexpr std::string_view kCoefficientOfEnemyPowerDefault = content::kOpponentPowerByLevel;
    // Past the power list its last 330 levels come round again: from level 133 on the opponents
    // stop growing, and their maps (33 after the first nine) and boss cars (6, every fifth
    // level) repeat every 330.
    static constexpr int kEnemyPowerRepeatLastDefault = 330;
    // Percent of the opponents' power taken off for each loss in a row on a level.
    static constexpr float kEnemyPowerEasingPerLossDefault = 20.0f;
    static constexpr std::string_view kEnemyCountInLevelDefault = "3";
    static constexpr int kBossLevelDensityDefault = 5;

    LevelManager();

    // Scene data.
    std::vector<std::string> levels;        // map templates; map m is entry m − 1
    std::vector<std::string> carTemplates;  // one car template per car index
    glm::vec3 playerPos{0.0f};
    std::array<glm::vec3, 3> enemiesPos;          // opponent lanes 0, 1, 2
    std::shared_ptr<const std::string> textFile;  // opponent names, one per line
    std::shared_ptr<engine::Material> bossSkinMaterial;
    std::vector<std::string> enemyTemplates;  // ordinary opponents; each one raced is taken out
    std::vector<std::string> bossTemplates;   // boss opponents, in boss order
    // The result panel's ranking rows, first place first; each row's first child holds its text.
    std::vector<engine::Ref<engine::GameObject>> rankingPanelPoses;

    // Hooks into parts that live elsewhere; each is skipped while unset.
    // The new car's body, for the follower and the chase camera to track.
    std::function<void(engine::Transform& carBody)> onPlayerPlaced;
    // Asks the ad placement for the banner once the level is built.
    std::function<void()> onBannerWanted;

    // Filled at start.
    std::vector<int> avaibleMapList;
    std::vector<int> repeatedMapList;
    engine::Ref<engine::GameObject> newPlayer;
    engine::Ref<engine::GameObject> levelObject;  // the map built for this level
    int mapNumber = 0;                            // its map number, 0 before it is built
    std::vector<std::string> namesArray;
    std::vector<std::string> namesList;  // names still free for this race's opponents
    float coefficientOfEnemyPower = 1.0f;
    int levelEnemyCount = 2;
    int bossLevelDensityLocal = 5;

    // Opponents and ranking of this race.
    std::array<engine::Ref<engine::GameObject>, 3> enemyInScene;
    std::vector<engine::Ref<engine::GameObject>> enemiesSlider;
    std::vector<engine::Ref<Enemy>> enemiesInLevel;
    std::string nameIndex;
    // "Finish order": the names in the order they crossed the line, first home first.
    std::vector<std::string> finishSiralamasi;
    std::vector<float> tempListFloat;
    engine::Ref<engine::GameObject> finishLine;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Registers with the race: the level manager of this race, which ranks the player's car
    // when it crosses the finish. Awake calls it.
    void JoinRace();

    // Puts `enemyCount` opponents on their lanes; the map calls it when it starts.
    void EnemySpawner(int enemyCount);
    // An opponent crossed the finish.
    void FailPanelRankSort(Enemy& enemy);
    // The player's finish, before RankingArrange: the player joins the finishing order and the
    // forward positions of the opponents still racing are noted.
    void AddPlayerToFinishOrder();
    // Completes the finishing order and fills the ranking rows.
    void RankingArrange();

    // Replaces the player's car with a fresh one of the profile's selected car; also called by
    // the car shop when the player's car changes.
    void PlayerInstantiater();
    [[nodiscard]] float TextSeperatorOfEnemyPower() const;
    // Notes this race in the profile: another try on the level raced last, or the first on a new one.
    void CountTriesOnLevel();
    [[nodiscard]] int TextSeperatorOfEnemyCount() const;
    void TextSeperatorOfPreLevelListArrange();
    void TextSeperatorOfLevelGenerator();

    // The boss rule with this race's spacing.
    [[nodiscard]] bool IsBossLevel(int level) const;
};

}  // namespace game

/*
 * Spawns opponents by running a real race start and checks how many appear, what they are named,
 * where they stand, which car and engine they get and how their progress bars move. Tuning strings
 * go into the session first, then StartLevel runs the level manager, and the tests read the lists
 * it filled: enemiesInLevel, enemyInScene, enemiesSlider, namesList and enemyTemplates. The second
 * half drives the finishing order on the same scene. FailPanelRankSort records opponents that
 * cross the line, AddPlayerToFinishOrder fixes the player's place, and RankingArrange appends the
 * rest and fills the rows. That call order matters, because a crossing after the player is
 * ignored.
 */
#include "game/track/EnemySpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RaceReadouts.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/track/LevelRules.h"
#include "game/track/RaceRanking.h"
#include "game/track/SliderAreaTemplate.h"
#include "game/vehicle/CarContent.h"
#include "tests/game/track/OpponentScene.h"

namespace game {
namespace {

using testing::OpponentScene;

// Adds nothing to OpponentScene. TEST_F takes the suite name from its fixture, so the spawner
// tests need a type of their own.
class EnemySpawnerTest : public OpponentScene {};

// Reads the text a default-built LevelManager carries and splits it at line feeds. The pieces are
// views into that text, which dies with the probe, so emplace copies them into strings the set
// owns.
std::set<std::string> ShippedNames() {
    std::set<std::string> names;
    LevelManager probe;
    for (std::string_view line : LevelRules::Split(*probe.textFile, '\n')) names.emplace(line);
    return names;
}

TEST_F(EnemySpawnerTest, RacesTheLevelsOpponentCountWithOneBossOnBossLevels) {
    struct Case {
        int level;
        const char* countString;  // nullptr: the default "3"
        int opponents;
        bool boss;
    };
    // Entry n of the count string belongs to level n. Level 1 races nobody even when its entry
    // says 4. On level 3 the entry "x" is not a number and falls back to 3, on level 4 the entry 5
    // is cut to the three lanes, and on level 7 a plain 0 means no opponents. Levels 5 and 10 are
    // boss levels at the default density, so one car races there instead of three.
    const Case cases[] = {
        {1, nullptr, 0, false},   {1, "4|4|4", 0, false},   {2, nullptr, 3, false},
        {3, "0|2|x|5", 3, false}, {4, "0|2|x|5", 3, false}, {2, "0|2", 2, false},
        {5, nullptr, 1, true},    {10, nullptr, 1, true},   {7, "3|3|3|3|3|3|0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " count " + (c.countString ? c.countString : "default"));
        // Without the clear, a case that relies on the default count would still race the string
        // set by the case before it.
        TheSession().tuning.Clear();
        if (c.countString) TheSession().tuning.Set("enemyCountInLevel", c.countString);
        LevelManager& level = StartLevel(c.level);
        EXPECT_EQ(static_cast<int>(Opponents().size()), c.opponents);
        EXPECT_EQ(static_cast<int>(level.enemiesInLevel.size()), c.opponents);
        EXPECT_EQ(static_cast<int>(level.enemiesSlider.size()), c.opponents);
        EXPECT_EQ(world->FindObjectsWithTag("Enemy").size(), static_cast<size_t>(c.opponents));
        for (const Enemy* enemy : Opponents()) {
            // rfind with start position 0 can match at index 0 alone, so this asks whether the
            // name begins with the prefix. The comparison with c.boss checks both directions: a
            // boss must have it and an ordinary opponent must not.
            EXPECT_EQ(enemy->myName.rfind(EnemySpawner::kBossNamePrefix, 0) == 0, c.boss) << enemy->myName;
        }
    }
}

TEST_F(EnemySpawnerTest, NamesComeFromTheListWithoutRepeatsAndEveryRaceStartsFromTheFullList) {
    const std::set<std::string> shipped = ShippedNames();
    // The second round shows that names taken in the first race are back in the list. The used set
    // is made anew per race, so a name may return in the next race but not within one.
    for (int race = 0; race < 2; ++race) {
        LevelManager& level = StartLevel(2);
        std::set<std::string> used;
        for (const Enemy* enemy : Opponents()) {
            EXPECT_TRUE(shipped.count(enemy->myName)) << enemy->myName;
            EXPECT_TRUE(used.insert(enemy->myName).second) << "repeated " << enemy->myName;
            // A drawn name leaves namesList, which is what rules out repeats. The count can be
            // zero only because the shipped list holds no name twice.
            EXPECT_EQ(std::count(level.namesList.begin(), level.namesList.end(), enemy->myName), 0);
            // The car and its label carry the name too.
            EXPECT_EQ(enemy->transform().Parent()->gameObject().Name(), enemy->myName);
            const auto* label =
                enemy->nameCanvas->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, enemy->myName);
            const auto* canvas = enemy->nameCanvas->GetComponent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr) << "the label is not a canvas the UI draws";
            EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);
        }
        EXPECT_EQ(used.size(), 3u);
        // namesArray keeps the full split text while namesList shrinks by one per opponent, so
        // three spawns leave a difference of three. nameIndex holds the name drawn last, despite
        // what it is called.
        EXPECT_EQ(level.namesList.size(), level.namesArray.size() - 3);
        EXPECT_EQ(level.nameIndex, Opponents().back()->myName);
        // No ordinary car raced twice.
        EXPECT_EQ(level.enemyTemplates.size(), static_cast<size_t>(kEnemyTemplateCount - 3));
    }
}

TEST_F(EnemySpawnerTest, OpponentsStandOnTheirLanesAtTheStartLine) {
    LevelManager& level = StartLevel(2);
    // Lanes lie 3.5 units apart to the player's left, from the nearest to the furthest, and slot i
    // of enemyInScene stands on lane i.
    const float lanes[] = {-3.5f, -7.0f, -10.5f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(level.enemyInScene[static_cast<size_t>(i)]);
        // enemyInScene holds the car's root object, while the Enemy component sits on a child of
        // it. The start position is checked on the root, and after the second of simulation below
        // the body is checked, since that is what physics would move.
        const glm::vec3 root = level.enemyInScene[static_cast<size_t>(i)]->transform().Position();
        EXPECT_FLOAT_EQ(root.x, lanes[i]);
        EXPECT_FLOAT_EQ(root.z, 0.0f);
    }
    // Standing still until the lights go green, with their wheels on the road.
    Seconds(1.0f);
    for (const Enemy* enemy : Opponents()) {
        EXPECT_NEAR(enemy->transform().Position().z, 0.0f, 0.05f);
        EXPECT_NEAR(enemy->KMh, 0.0f, 0.01f);
        EXPECT_GT(enemy->transform().Position().y, 0.0f);
    }
}

TEST_F(EnemySpawnerTest, BossLevelsCycleThroughTheBossTemplatesAndWearTheBossSkin) {
    struct Case {
        int level;
        int density;
        int templates;
        int index;
    };
    // The cases fit (level / density - 1) modulo the number of templates. Level 20 at density 5 is
    // the fourth boss, and 3 modulo 3 templates gives index 0 again. Level 35 is the seventh boss,
    // and 6 modulo 6 also wraps to 0.
    const Case cases[] = {{5, 5, 3, 0},  {10, 5, 3, 1}, {15, 5, 3, 2}, {20, 5, 3, 0},
                          {30, 5, 6, 5}, {35, 5, 6, 0}, {8, 4, 6, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(EnemySpawner::BossTemplateIndex(c.level, c.density, c.templates), c.index) << "level " << c.level;
    }

    // At the default density level 8 is an ordinary level. With 4 it is the second boss level, 8 /
    // 4 - 1 = 1, which is why the top speed below is compared with the car one after
    // kFirstBossCar.
    TheSession().tuning.Set("bossLevelDensity", "4");
    LevelManager& level = StartLevel(8);
    ASSERT_EQ(Opponents().size(), 1u);
    ASSERT_TRUE(level.enemyInScene[0]);
    const Enemy& boss = *Opponents()[0];
    // Built from the second boss car, named after a free name.
    const std::string name = boss.myName.substr(std::string(EnemySpawner::kBossNamePrefix).size());
    // What follows the prefix must be a name from the shipped list, so a boss draws from the same
    // list as ordinary opponents.
    EXPECT_TRUE(ShippedNames().count(name)) << boss.myName;
    EXPECT_EQ(level.enemyInScene[0]->Name(), boss.myName);
    EXPECT_EQ(boss._vehicleTorque.maxVelocityKMh, CarContent::Cars()[kFirstBossCar + 1].maxVelocityKMh);
    // The ordinary list still gives up one template, as on any level.
    EXPECT_EQ(level.enemyTemplates.size(), static_cast<size_t>(kEnemyTemplateCount - 1));
}

TEST_F(EnemySpawnerTest, TheBossCarsBodyCarriesTheSharedBossMaterial) {
    // The world is assembled by hand here because the skin has to be on the manager before its
    // Start runs. TheProfile() reads from the current world, so the store and the level are set
    // after the new world is in place.
    world = std::make_unique<engine::World>();
    TheProfile().UseStore(&store);
    TheProfile().SetLevel(5);
    auto skin = engine::Material::Create(engine::ShaderKind::Lit, engine::Color::white);
    engine::PhysicsWorld::Of(*world);
    RegisterCarTemplates(*world);
    RegisterEnemyTemplates(*world);
    MapTemplateHooks hooks;
    hooks.onMapBuilt = MapOpponents::Attach;
    MapTemplates::Register(world->Assets(), LevelContent::Maps(), hooks);
    manager = world->CreateObject("LevelManager")->AddComponent<LevelManager>();
    // AddComponent has not run Start yet. The frames below do, and the boss is spawned with
    // whatever material the manager holds by then.
    manager->bossSkinMaterial = skin;
    Frames(2);
    ASSERT_EQ(Opponents().size(), 1u);
    const auto& materials = Opponents()[0]->GetComponent<engine::MeshRenderer>()->Materials();
    // The search is for the very material handed to the manager. A boss wearing a copy of it would
    // miss later colour changes made on the shared one.
    EXPECT_NE(std::find(materials.begin(), materials.end(), skin), materials.end());
}

TEST_F(EnemySpawnerTest, EngineValuesScaleTheLaneWithThePowerAndAddTheLevelBonus) {
    MapDefinition map;
    map.engineTorque = {2.5f, 2.4f, 2.25f};
    map.speedOfGear = {1.44f, 1.4f, 1.36f};
    map.numberOfGear = {5, 6, 7};
    map.delayTime = {0.7f, 0.6f, 0.55f};
    struct Case {
        int level;
        float power;
        int lane;
        float gearSpacingBonus;
        float torqueBonus;
    };
    // The bonuses fit 0.0125 per level for gear spacing, capped at 1.6, and 0.02 per level for
    // torque, capped at 2.2. Level 110 gives 1.375 and exactly 2.2; level 128 reaches 1.6 while
    // torque stays at its cap, and level 0 adds nothing.
    const Case cases[] = {
        {2, 1.0f, 0, 0.025f, 0.04f}, {2, 1.2f, 1, 0.025f, 0.04f}, {110, 1.0f, 2, 1.375f, 2.2f},
        {128, 0.5f, 0, 1.6f, 2.2f},  {200, 1.0f, 1, 1.6f, 2.2f},  {0, 1.5f, 2, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " lane " + std::to_string(c.lane));
        const auto lane = static_cast<size_t>(c.lane);
        const EnemySpawner::EngineValues v = EnemySpawner::LaneEngine(map, c.lane, c.level, c.power);
        // Power scales the lane's value but not the bonus. Level 2, lane 1 at power 1.2 gives 1.4
        // * 1.2 + 0.025 = 1.705 for the gear spacing and 2.4 * 1.2 + 0.04 = 2.92 for the torque.
        // Gear count and shift delay pass through unscaled.
        EXPECT_NEAR(v.speedOfGear, map.speedOfGear[lane] * c.power + c.gearSpacingBonus, 1e-5f);
        EXPECT_NEAR(v.engineTorque, map.engineTorque[lane] * c.power + c.torqueBonus, 1e-5f);
        EXPECT_EQ(v.numberOfGears, map.numberOfGear[lane]);
        EXPECT_FLOAT_EQ(v.timeAutoGearDelayTime, map.delayTime[lane]);
    }

    // The spawned opponents get them, from their own lane of the map the level built.
    TheSession().tuning.Set("coefficientOfEnemyPower", "100|150");
    LevelManager& level = StartLevel(2);
    // mapNumber counts from 1 and the vector from 0, hence the minus one.
    const MapDefinition& built = LevelContent::Maps()[static_cast<size_t>(level.mapNumber - 1)];
    const std::vector<Enemy*> opponents = Opponents();
    ASSERT_EQ(opponents.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Level 2 reads the second entry of the power string, 150 percent, so the expected values
        // use 1.5. Opponents come back in spawn order, which makes i the lane as well.
        const EnemySpawner::EngineValues v = EnemySpawner::LaneEngine(built, static_cast<int>(i), 2, 1.5f);
        EXPECT_FLOAT_EQ(opponents[i]->_vehicleTorque.speedOfGear, v.speedOfGear);
        EXPECT_FLOAT_EQ(opponents[i]->_vehicleTorque.engineTorque, v.engineTorque);
        EXPECT_EQ(opponents[i]->_vehicleTorque.numberOfGears, v.numberOfGears);
        EXPECT_FLOAT_EQ(opponents[i]->timeAutoGearDelayTime, v.timeAutoGearDelayTime);
        // Equality with LaneEngine alone would also hold if both dropped the level bonus. Being
        // strictly above lane torque times power proves the bonus arrived.
        EXPECT_GT(v.engineTorque, built.engineTorque[i] * 1.5f);
    }
}

TEST_F(EnemySpawnerTest, ProgressBarsSitInTheUpperPanelAndFollowTheOpponentsWhileTheRaceRuns) {
    LevelManager& level = StartLevel(2);
    ASSERT_TRUE(TheRace().hud.Get());
    const float zFinish = level.finishLine->transform().Position().z;
    // A set keeps one copy of equal heights, so its size drops below three as soon as two bars
    // share a row.
    std::set<float> rows;
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* bar = level.enemiesSlider[i].Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->transform().Parent(), &TheRace().readouts->upperPanel->transform());
        rows.insert(bar->GetComponent<engine::RectTransform>()->anchoredPosition.y);
        const auto* fill = bar->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->color.a, 1.0f);
    }
    EXPECT_EQ(rows.size(), 3u) << "each opponent has its own row";

    // Before the start the bars do not move, whatever the cars do.
    engine::Transform& body0 = level.enemyInScene[0]->transform().GetChild(0)->gameObject().transform();
    const glm::vec3 start = body0.Position();
    // The body is put halfway to the finish while the race has not started. The bar must still
    // read 0, which shows that the race state, and not the position, holds it back.
    body0.SetPosition({start.x, start.y, zFinish * 0.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(level.enemiesSlider[0]->GetComponent<engine::Slider>()->Value(), 0.0f);

    TheRace().state = GameState::Normal;
    const float spots[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (float share : spots) {
        body0.SetPosition({start.x, start.y, zFinish * share});
        // Update is called directly instead of running a frame, so the bar is read for exactly the
        // position just set, before the car can move on its own.
        level.Update();
        EXPECT_NEAR(level.enemiesSlider[0]->GetComponent<engine::Slider>()->Value(), share, 1e-4f) << share;
    }
    // The value is position divided by finish distance: 150 / 300 = 0.5. It is not clamped here,
    // so a car 30 units past the line gives 330 / 300 = 1.1.
    EXPECT_FLOAT_EQ(EnemySpawner::ProgressValue(300.0f, 150.0f), 0.5f);
    EXPECT_FLOAT_EQ(EnemySpawner::ProgressValue(300.0f, 330.0f), 1.1f);
}

TEST_F(EnemySpawnerTest, SpawnsNoMoreThanThereAreNamesForAndSaysSo) {
    LevelManager& level = StartLevel(1);
    level.namesList = {"Only"};
    // Level 1 spawned nobody, so the lists hold the result of this call alone. Three cars are
    // asked for with one name left, and spawning ends when the names run out.
    level.EnemySpawner(3);
    ASSERT_EQ(level.enemiesInLevel.size(), 1u);
    EXPECT_EQ(level.enemiesInLevel[0]->myName, "Only");
    // The slider list is sized by the number requested, not by the number spawned. Slots without
    // an opponent stay empty, so code walking this list has to test a slot before using it.
    EXPECT_EQ(level.enemiesSlider.size(), 3u);
    EXPECT_FALSE(level.enemiesSlider[1]);
}

// --- Finishing order ---------------------------------------------------------------------

class RaceRankingTest : public OpponentScene {
protected:
    // Three opponents on level 2 and three ranking rows with a text child each.
    void SetUpRace() {
        StartLevel(2);
        TheProfile().SetUsername("Ada");
        // Four rows are needed for three opponents and the player. They start inactive, with a
        // grey image and black text, so the tests can tell which ones the ranking showed or
        // recoloured.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* row = world->CreateObject("Row" + std::to_string(i));
            row->AddComponent<engine::RectTransform>();
            row->AddComponent<engine::Image>()->color = engine::Color::gray;
            engine::GameObject* text = world->CreateObject("Text", &row->transform());
            text->AddComponent<engine::RectTransform>();
            text->AddComponent<engine::Text>()->color = engine::Color::black;
            row->SetActive(false);
            manager->rankingPanelPoses.emplace_back(row);
        }
        // The pointers are kept here because RankingArrange empties the manager's enemiesInLevel,
        // and the tests still need the names afterwards.
        opponents = Opponents();
        ASSERT_EQ(opponents.size(), 3u);
    }
    // Moves the opponent's body along the track and leaves lane and height alone. The ranking
    // compares opponents by how far along z this body is.
    void PlaceBody(Enemy& enemy, float z) {
        const glm::vec3 p = enemy.transform().Position();
        enemy.transform().SetPosition({p.x, p.y, z});
    }
    std::string RowText(int i) {
        return manager->rankingPanelPoses[static_cast<size_t>(i)]
            ->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    }
    engine::Color RowColour(int i) {
        return manager->rankingPanelPoses[static_cast<size_t>(i)]->GetComponent<engine::Image>()->color;
    }

    std::vector<Enemy*> opponents;
};

TEST_F(RaceRankingTest, OpponentsAheadOfThePlayerKeepTheirCrossingOrderAndTheRestFollowByPosition) {
    SetUpRace();
    manager->FailPanelRankSort(*opponents[2]);
    manager->FailPanelRankSort(*opponents[0]);
    PlaceBody(*opponents[1], 250.0f);
    manager->AddPlayerToFinishOrder();
    // The place counts from 0, so two opponents already over the line give 2.
    EXPECT_EQ(TheRace().playerFinishIndex, 2);
    // Crossing after the player changes nothing: the ranking places it by position.
    manager->FailPanelRankSort(*opponents[1]);
    manager->RankingArrange();
    const std::vector<std::string> expected = {opponents[2]->myName, opponents[0]->myName, "Ada", opponents[1]->myName};
    EXPECT_EQ(manager->finishSiralamasi, expected);
    EXPECT_TRUE(manager->enemiesInLevel.empty());

    // Names are typed into the rows over kRowTypeSeconds. The extra 0.1 s makes sure the last
    // character is there before the text is compared.
    Seconds(RaceRanking::kRowTypeSeconds + 0.1f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(manager->rankingPanelPoses[static_cast<size_t>(i)]->ActiveSelf());
        EXPECT_EQ(RowText(i), expected[static_cast<size_t>(i)]);
    }
    // Only the player's row is recoloured, with the loss colour for any place but first.
    // Opponents' rows keep the grey they were made with.
    EXPECT_EQ(RowColour(2), RaceRanking::kLossRow);
    EXPECT_EQ(RowColour(0), engine::Color::gray);
    const auto* playerText =
        manager->rankingPanelPoses[2]->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(playerText->color, engine::Color::white);
}

TEST_F(RaceRankingTest, APlayerWhoFinishesFirstIsGreenAndTheOthersAreOrderedFurthestFirst) {
    SetUpRace();
    const float zFinish = manager->finishLine->transform().Position().z;
    PlaceBody(*opponents[0], zFinish - 40.0f);
    PlaceBody(*opponents[1], zFinish - 10.0f);
    PlaceBody(*opponents[2], zFinish - 40.0f);  // level with opponent 0: spawned later, ranked later
    // Nobody has crossed yet, so the player takes index 0 and the opponents are sorted by
    // position: 10 units short of the line comes before the two at 40.
    manager->AddPlayerToFinishOrder();
    EXPECT_EQ(TheRace().playerFinishIndex, 0);
    manager->RankingArrange();
    const std::vector<std::string> expected = {"Ada", opponents[1]->myName, opponents[0]->myName, opponents[2]->myName};
    EXPECT_EQ(manager->finishSiralamasi, expected);
    Seconds(RaceRanking::kRowTypeSeconds + 0.1f);
    EXPECT_EQ(RowColour(0), RaceRanking::kWinRow);
    EXPECT_EQ(RowText(1), opponents[1]->myName);
}

TEST_F(RaceRankingTest, AloneOnLevelOneThePlayerIsFirst) {
    StartLevel(1);
    TheProfile().SetUsername("Ada");
    // No rows are set up in this test, so RankingArrange also has to work with an empty row list
    // and no opponents.
    manager->AddPlayerToFinishOrder();
    manager->RankingArrange();
    EXPECT_EQ(manager->finishSiralamasi, std::vector<std::string>{"Ada"});
    EXPECT_EQ(TheRace().playerFinishIndex, 0);
}

// What a row shows, markup read: the characters drawn, and whether any of them is styled.
std::string Drawn(const engine::Text& text, bool& styled) {
    std::string shown;
    // Cleared first so that a value left in the caller's variable cannot count as styling. Within
    // the loop a single run that differs from the text's own bold, colour or size is enough to set
    // it for good.
    styled = false;
    for (const engine::TextRun& run : text.Runs()) {
        shown += run.text;
        styled =
            styled || run.style.bold != text.bold || run.style.color != text.color || run.style.size != text.fontSize;
    }
    return shown;
}

TEST_F(RaceRankingTest, ANameThatLooksLikeMarkupIsShownAsTyped) {
    SetUpRace();
    const std::string name = "<color=red><b>Ada</color>";
    TheProfile().SetUsername(name);
    const float zFinish = manager->finishLine->transform().Position().z;
    // With the opponents short of the line the player is first, which puts the name under test in
    // row 0.
    for (Enemy* e : opponents) PlaceBody(*e, zFinish - 40.0f);
    manager->AddPlayerToFinishOrder();
    manager->RankingArrange();
    const auto* text =
        manager->rankingPanelPoses[0]->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    // While the name types out, too: no half tag or stray closer is ever drawn.
    for (float t = 0.0f; t < RaceRanking::kRowTypeSeconds + 0.1f; t += 1.0f / 60.0f) {
        bool styled = false;
        const std::string shown = Drawn(*text, styled);
        // What is drawn so far must be a prefix of the name, and an empty row passes too. If a tag
        // were read as markup, its characters would be missing and the comparison would fail.
        EXPECT_EQ(name.compare(0, shown.size(), shown), 0) << "drawn: " << shown;
        EXPECT_FALSE(styled) << "drawn: " << shown;
        Seconds(1.0f / 60.0f);
    }
    bool styled = false;
    EXPECT_EQ(Drawn(*text, styled), name);
}

TEST(RaceRankingOrder, FurthestFirstKeepsTiesInSpawnOrder) {
    // The result lists indices, not distances. Index 1 at 40 leads, and the two at 10 keep their
    // order 0, 2, so the sort has to be stable.
    EXPECT_EQ(RaceRanking::FurthestFirst({10.0f, 40.0f, 10.0f}), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(RaceRanking::FurthestFirst({}), std::vector<int>{});
    EXPECT_EQ(RaceRanking::FurthestFirst({-5.0f, 0.0f}), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace game

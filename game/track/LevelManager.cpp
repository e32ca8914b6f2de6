/*
 * Sets up one race from the profile and the tuning values, then passes running events on to the
 * spawner and the ranking. Awake joins the race context; Start works out difficulty, names, car
 * and map in that order, leaving the results in public fields that the other race parts read. The
 * arithmetic behind levels and maps lives in LevelRules; this code supplies its inputs and acts on
 * the answers.
 */
#include "game/track/LevelManager.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/session/GameManager.h"
#include "game/publisher/MobileServices.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/EnemySpawner.h"
#include "game/track/LevelContent.h"
#include "game/track/LevelRules.h"
#include "game/track/RaceRanking.h"
#include "game/track/EnemyTemplates.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

// With the player at x = 0 the three lanes lie at −3.5, −7 and −10.5.
constexpr float kLaneSpacing = 3.5f;

// ChooseMap's result minus one indexes this list, so the maps must be listed in the order of their
// numbers, starting at 1.
std::vector<std::string> ShippedMapNames() {
    std::vector<std::string> names;
    for (const MapDefinition& map : LevelContent::Maps()) names.push_back("Map" + std::to_string(map.number));
    return names;
}

// Takes the same naming function that registration uses, so a listed name matches a registered
// template as long as the count agrees too.
std::vector<std::string> ShippedOpponentNames(std::string (*name)(int), int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(name(i));
    return names;
}

std::vector<std::string> ShippedCarNames() {
    std::vector<std::string> names;
    for (int i = 0; i < GameManager::kCarCount; ++i) names.push_back("Car" + std::to_string(i));
    return names;
}

}  // namespace

LevelManager::LevelManager()
    : levels(ShippedMapNames()),
      carTemplates(ShippedCarNames()),
      // Opponent lanes run to the player's left.
      enemiesPos{glm::vec3(-kLaneSpacing, 0.0f, 0.0f), glm::vec3(-2.0f * kLaneSpacing, 0.0f, 0.0f),
                 glm::vec3(-3.0f * kLaneSpacing, 0.0f, 0.0f)},
      textFile(std::make_shared<const std::string>(LevelContent::OpponentNames())),
      enemyTemplates(ShippedOpponentNames(EnemyTemplateName, kEnemyTemplateCount)),
      bossTemplates(ShippedOpponentNames(BossTemplateName, kBossTemplateCount)) {
    executionOrder_ = kExecutionOrder;
}

void LevelManager::Awake() {
    JoinRace();
    MobileServices& services = Session(*this).mobileServices;
    if (!services.IsInitialized()) services.Initialize();
}

void LevelManager::Start() {
    Race(*this).state = GameState::BeforeStart;
    // Must come before the power is read, because the easing depends on the loss count updated
    // here.
    CountTriesOnLevel();
    coefficientOfEnemyPower = TextSeperatorOfEnemyPower();
    levelEnemyCount = TextSeperatorOfEnemyCount();
    // IsBossLevel answers with the field's initial spacing until this is set.
    bossLevelDensityLocal = Session(*this).tuning.GetInt("bossLevelDensity", kBossLevelDensityDefault);

    if (textFile) {
        // Split at line feeds only: a carriage return stays in its name, an empty line is a name.
        for (std::string_view line : LevelRules::Split(*textFile, '\n')) namesArray.emplace_back(line);
        // The full list stays in namesArray, while this copy shrinks as opponents take their
        // names.
        namesList.insert(namesList.end(), namesArray.begin(), namesArray.end());
    }

    PlayerInstantiater();
    TextSeperatorOfLevelGenerator();
    // A boss tint from the previous race must not carry over.
    if (bossSkinMaterial) bossSkinMaterial->SetColor(engine::Material::kColor, engine::Color::white);
    if (onBannerWanted) onBannerWanted();
}

// The old car is destroyed first and the reference cleared, so a failed build below leaves no car
// instead of a stale one.
void LevelManager::PlayerInstantiater() {
    if (newPlayer) world().Destroy(newPlayer.Get());
    newPlayer = nullptr;

    int carIndex = Session(*this).profile.SelectedCarIndex();
    if (carIndex < 0 || carIndex >= static_cast<int>(carTemplates.size())) {
        engine::Log::Warning("selected car " + std::to_string(carIndex) + " has no template; racing car 0");
        carIndex = 0;
    }
    // Index 0 is no valid fallback when there are no templates at all.
    if (carTemplates.empty()) return;
    engine::GameObject* car = world().Instantiate(carTemplates[static_cast<size_t>(carIndex)]);
    if (!car) return;
    car->transform().SetPosition(playerPos);
    newPlayer = car;

    // The moving body is the template's first child; a template without children is tracked by its
    // root.
    engine::Transform& body = car->transform().ChildCount() > 0 ? *car->transform().GetChild(0) : car->transform();
    if (onPlayerPlaced) onPlayerPlaced(body);
}

// Losses are counted when a race begins, not when it ends: starting again on an unchanged level
// number adds one, even if the earlier race was abandoned. The first start on a level gives 0, the
// second 1.
void LevelManager::CountTriesOnLevel() {
    Profile& profile = Session(*this).profile;
    const int level = profile.Level();
    if (profile.LastRacedLevel() == level) {
        profile.SetLossesOnLevel(profile.LossesOnLevel() + 1);
    } else {
        profile.SetLastRacedLevel(level);
        profile.SetLossesOnLevel(0);
    }
}

// The listed power is looked up first and then eased. A listed power of 1.5 after two losses at 20
// percent each becomes 1.5 × 0.6 = 0.9.
float LevelManager::TextSeperatorOfEnemyPower() const {
    const GameSession& session = Session(*this);
    const std::string text = session.tuning.Get("coefficientOfEnemyPower", kCoefficientOfEnemyPowerDefault);
    const int repeat = session.tuning.GetInt("enemyPowerRepeatLast", kEnemyPowerRepeatLastDefault);
    const float power = LevelRules::EnemyPower(text, session.profile.Level(), repeat);
    const float easing = session.tuning.GetFloat("enemyPowerEasingPerLoss", kEnemyPowerEasingPerLossDefault);
    return LevelRules::EasedEnemyPower(power, session.profile.LossesOnLevel(), easing);
}

int LevelManager::TextSeperatorOfEnemyCount() const {
    const std::string text = Session(*this).tuning.Get("enemyCountInLevel", kEnemyCountInLevelDefault);
    return LevelRules::EnemyCount(text, Session(*this).profile.Level());
}

// Refills both map lists from the discard text; the generator calls this first, because it copies
// the lists into its choice.
void LevelManager::TextSeperatorOfPreLevelListArrange() {
    const std::string discard = Session(*this).tuning.Get("discardLevel", kDiscardLevelDefault);
    MapLists lists = LevelRules::BuildMapLists(discard, static_cast<int>(levels.size()));
    avaibleMapList = std::move(lists.available);
    repeatedMapList = std::move(lists.repeated);
}

void LevelManager::TextSeperatorOfLevelGenerator() {
    TextSeperatorOfPreLevelListArrange();
    const std::string arranger = Session(*this).tuning.Get("levelArranger", kLevelArrangerDefault);
    const std::vector<LevelMapPair> pairs = LevelRules::ParseArranger(arranger);
    const MapLists lists{static_cast<int>(levels.size()), avaibleMapList, repeatedMapList};

    // The result is 0 only when there are no templates; otherwise it lies within 1 to the size of
    // levels, which makes the index below valid.
    mapNumber = LevelRules::ChooseMap(Session(*this).profile.Level(), pairs, lists);
    if (mapNumber < 1) {
        engine::Log::Error("no map to build: the level manager has no map templates");
        return;
    }
    // The template places itself; it is a root object of the scene.
    engine::GameObject* map = world().Instantiate(levels[static_cast<size_t>(mapNumber - 1)]);
    levelObject = map;
    if (!map) return;
    // The map's finish line; the scenery may replace it when it lays its own.
    for (engine::GameObject* candidate : world().FindObjectsWithTag("Finish")) {
        // Other objects in the scene may carry the same tag, so only one that belongs to this map
        // counts.
        if (candidate->transform().IsChildOf(map->transform())) {
            finishLine = candidate;
            break;
        }
    }
}

// The context must know this manager before others look it up through the race, as the ghost car
// does for its lane.
void LevelManager::JoinRace() {
    RaceContext& race = Race(*this);
    race.levelManager = this;
    // The car that crossed the line joins the finishing order, and the field is ranked.
    race.events.Subscribe(*this, [this](const RaceEvent& event) {
        // The player is added before ranking, since ranking completes an order that must already
        // hold the player.
        if (event.kind != RaceEventKind::FinishCrossed) return;
        AddPlayerToFinishOrder();
        RankingArrange();
    });
}

// The namespace is spelled out because this class has a method named EnemySpawner, which hides the
// class of that name here.
void LevelManager::Update() { game::EnemySpawner::MoveProgressBars(*this); }

void LevelManager::EnemySpawner(int enemyCount) { game::EnemySpawner::Spawn(*this, enemyCount); }

void LevelManager::FailPanelRankSort(Enemy& enemy) { RaceRanking::FailPanelRankSort(*this, enemy); }

void LevelManager::AddPlayerToFinishOrder() { RaceRanking::AddPlayer(*this); }

void LevelManager::RankingArrange() { RaceRanking::RankingArrange(*this); }

// Meaningful only after Start has read the spacing from the tuning.
bool LevelManager::IsBossLevel(int level) const { return LevelRules::IsBossLevel(level, bossLevelDensityLocal); }

}  // namespace game

// Bytes as tuning.json: the tuning store must load or refuse them without a crash, a hang or
// a sanitizer report, and every value a reader then gets must lie inside the register's range
// (the level rules are run on the list keys as the level manager would).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/RemoteConfig.h"
#include "game/publisher/TuningCheck.h"
#include "game/track/LevelRules.h"

namespace {

// A finding, not a test failure: libFuzzer keeps the input that reached it.
void Require(bool holds) {
    if (!holds) std::abort();
}

void ReadLikeTheGame(const game::RemoteConfig& config) {
    for (const game::TuningKey& row : game::TuningKeys::All()) {
        switch (row.kind) {
            case game::TuningKind::Integer: {
                const int value = config.GetInt(row.key, 0);
                if (config.Variables().count(std::string(row.key)) != 0) {
                    Require(value >= row.range.low && value <= row.range.high);
                }
                break;
            }
            case game::TuningKind::Decimal: {
                const float value = config.GetFloat(row.key, 1.0f);
                if (config.Variables().count(std::string(row.key)) != 0) {
                    Require(value >= static_cast<float>(row.range.low) && value <= static_cast<float>(row.range.high));
                }
                break;
            }
            case game::TuningKind::Boolean: (void)config.GetBool(row.key, false); break;
            case game::TuningKind::Text:
            case game::TuningKind::Word:
                Require(!game::TuningCheck::Problem(row, config.Get(row.key, row.defaultText)));
                break;
        }
    }
    const int density = config.GetInt("bossLevelDensity", 5);
    const auto pairs = game::LevelRules::ParseArranger(config.Get("levelArranger", ""));
    const game::MapLists lists = game::LevelRules::BuildMapLists(config.Get("discardLevel", ""), 42);
    for (const int level : {1, 2, 5, 42, 43, 100, 1000000}) {
        (void)game::LevelRules::EnemyPower(config.Get("coefficientOfEnemyPower", "100"), level);
        const int count = game::LevelRules::EnemyCount(config.Get("enemyCountInLevel", "3"), level);
        Require(game::LevelRules::RaceOpponentCount(count, level, density) <= game::LevelRules::kMaxOpponents);
        (void)game::LevelRules::ChooseMap(level, pairs, lists);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A warning per refused value is the point of the reader, but not of ten thousand runs.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::RemoteConfig config;
    config.LoadJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    ReadLikeTheGame(config);
    return 0;
}

// Bytes as profile.db: the store must take the file over, open it read-only (a header that only
// allows reading) or move it aside and start fresh, never crash, hang or trip a sanitizer;
// after the start-up repair (through the memory in front of the file, as the game reads it)
// every profile key reads inside its limit, and a write lands unless
// the store says it is read-only.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/WriteThroughStore.h"
#include "game/profile/ProfileLimits.h"

namespace {

namespace fs = std::filesystem;

void Require(bool holds) {
    if (!holds) std::abort();
}

fs::path Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("redline-profile-fuzz-" + std::to_string(::getpid()));
    return folder;
}

void RequireInsideLimits(const engine::KeyValueStore& store, std::string_view key, const game::ProfileLimit& limit) {
    if (!store.HasKey(key)) return;
    if (limit.value == game::ProfileValue::Number) {
        Require(store.KindOf(key) == engine::StoredKind::Int);
        const int value = store.GetInt(key);
        Require(value >= limit.low && value <= limit.high);
    } else {
        Require(store.KindOf(key) == engine::StoredKind::Text);
        Require(store.GetString(key).size() <= static_cast<std::size_t>(limit.high));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder(), ignored);
    const fs::path file = Folder() / "profile.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto fileStore = engine::SqliteStore::Open(file);
        // A writable folder always ends with a store: the file taken over, opened read-only or
        // moved aside.
        Require(fileStore != nullptr);
        // Read as the game reads it: memory in front of the file, so a repair a read-only file
        // refuses is still what the game sees.
        engine::WriteThroughStore store(*fileStore);
        game::ProfileLimits::Repair(store);
        for (const game::ProfileLimit& limit : game::ProfileLimits::All()) RequireInsideLimits(store, limit.key, limit);
        for (int car = 0; car < 12; ++car) {
            RequireInsideLimits(store, "carLocked_" + std::to_string(car), game::ProfileLimits::CarLocked());
        }
        const int coins = game::ProfileLimits::Add("totalCoin", store.GetInt("totalCoin"), 112);
        const engine::KeyValueStore::Write payout[] = {{"totalCoin", coins}, {"level", 2}};
        const bool kept = store.SetAll(payout);
        Require(kept != fileStore->IsReadOnly());
        Require(store.GetInt("totalCoin") == coins);
        Require(kept == store.SaveProblem().empty());
    }
    // What was written is there on the next start, and nothing more is moved aside.
    auto again = engine::SqliteStore::Open(file);
    Require(again != nullptr);
    Require(again->IsReadOnly() || again->KindOf("totalCoin") == engine::StoredKind::Int);
    return 0;
}

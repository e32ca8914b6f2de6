// The profile is read and written from game code at will (coins after a race, options on a
// toggle), so one Get or Set must stay far below a frame.

#include "engine/storage/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "redline-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~StoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    [[nodiscard]] std::filesystem::path File() const { return path / "profile.db"; }

private:
    std::filesystem::path path;
};

// A profile of realistic size: a few hundred keys, so lookups walk a real B-tree.
std::unique_ptr<engine::SqliteStore> OpenFilledStore(const StoreFolder& folder) {
    auto store = engine::SqliteStore::Open(folder.File());
    if (store != nullptr) {
        for (int i = 0; i < 300; ++i) {
            store->SetInt("levelBest" + std::to_string(i), i);
        }
        store->SetInt("coins", 1234);
    }
    return store;
}

// A read of a stored key, and of one never written (the lookup that misses).
void SqliteGetInt(benchmark::State& state, const char* key) {
    StoreFolder folder;
    auto store = OpenFilledStore(folder);
    if (store == nullptr) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(key));
    }
}
void BM_SqliteGetInt(benchmark::State& state) { SqliteGetInt(state, "coins"); }
void BM_SqliteGetIntAbsent(benchmark::State& state) { SqliteGetInt(state, "neverWritten"); }
BENCHMARK(BM_SqliteGetInt);
BENCHMARK(BM_SqliteGetIntAbsent);

// Each Set is a committed transaction, so this is the cost of one durable write.
void BM_SqliteSetInt(benchmark::State& state) {
    StoreFolder folder;
    auto store = OpenFilledStore(folder);
    if (store == nullptr) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int coins = 0;
    for (auto _ : state) {
        store->SetInt("coins", ++coins);
    }
}
BENCHMARK(BM_SqliteSetInt);

// Opening runs the full integrity check, once per launch: the figure to hold against the
// cold-start budget. Argument: keys in the profile (the game's own is a few dozen).
void BM_SqliteOpen(benchmark::State& state) {
    StoreFolder folder;
    {
        auto store = engine::SqliteStore::Open(folder.File());
        if (store == nullptr) {
            state.SkipWithError("cannot open the store");
            return;
        }
        for (int i = 0; i < state.range(0); ++i) {
            store->SetInt("key" + std::to_string(i), i);
        }
    }
    for (auto _ : state) {
        auto store = engine::SqliteStore::Open(folder.File());
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_SqliteOpen)->Arg(40)->Arg(1000);

}  // namespace

/*
 * Expands the key table into an array of rows and serves every read and write through it. An Id
 * picks its row, the row gives the key, and the store in use at that moment is asked. A read of an
 * absent key answers with the row's default and writes nothing. Filling in is a separate step that
 * stores the creation values and leaves keys already present alone.
 */
#include "game/profile/Profile.h"

#include <array>
#include <utility>

#include "engine/storage/KeyValueStore.h"
#include "game/profile/DateTimeText.h"

namespace game {
namespace {

using Key = Profile::Key;
using Kind = Profile::Kind;
using TextDefault = Profile::TextDefault;
constexpr int kNotFilled = Profile::kNotFilled;

// Profile::Id expands the same table in the same order, so an Id is also the index of its row
// here. The range columns fall into the variadic part and are dropped, which is why the constants
// they name need not exist in this file.
constexpr std::array kKeys = {
#define REDLINE_PROFILE_INT_ROW(name, key, onCreation, ifAbsent, ...) \
    Key{key, Kind::Int, onCreation, ifAbsent, TextDefault::None, ""},
#define REDLINE_PROFILE_TEXT_ROW(name, key, textDefault, text, ...) \
    Key{key, Kind::Text, 0, 0, TextDefault::textDefault, text},
    REDLINE_PROFILE_KEYS(REDLINE_PROFILE_INT_ROW, REDLINE_PROFILE_TEXT_ROW)
#undef REDLINE_PROFILE_INT_ROW
#undef REDLINE_PROFILE_TEXT_ROW
};
static_assert(kKeys.size() == static_cast<size_t>(Profile::Id::Count));

}  // namespace

std::span<const Key> Profile::Keys() { return kKeys; }

const Key& Profile::Row(Id id) { return kKeys[static_cast<size_t>(id)]; }

engine::KeyValueStore& Profile::Store() const { return store_ ? *store_ : ownStore_; }

std::string Profile::SaveProblem() const {
    std::string problem = Store().SaveProblem();
    return problem.empty() ? noStoreReason_ : problem;
}

std::string Profile::TextDefaultOf(const Key& row) const {
    return row.textDefault == TextDefault::Now ? DateTimeText::Format(Now()) : std::string(row.text);
}

int Profile::ReadInt(Id id) const {
    const Key& row = Row(id);
    const engine::KeyValueStore& store = Store();
    // The absent default can differ from the creation value: NewCarReady reads 1 while its key is
    // missing and 0 once FillMissingKeys has stored it.
    return store.HasKey(row.key) ? store.GetInt(row.key) : row.ifAbsent;
}

std::string Profile::ReadText(Id id) const {
    const Key& row = Row(id);
    const engine::KeyValueStore& store = Store();
    return store.HasKey(row.key) ? store.GetString(row.key) : TextDefaultOf(row);
}

void Profile::WriteInt(Id id, int value) { Store().SetInt(Row(id).key, value); }

void Profile::WriteText(Id id, std::string_view value) { Store().SetString(Row(id).key, value); }

void Profile::FillMissingKeys() {
    engine::KeyValueStore& store = Store();
    for (const Key& row : kKeys) {
        if (!row.FilledOnCreation() || store.HasKey(row.key)) continue;
        if (row.kind == Kind::Text) {
            // Storing freezes a Now default. Until then each read of an absent lastLogin formats
            // the current time again.
            store.SetString(row.key, TextDefaultOf(row));
        } else {
            store.SetInt(row.key, row.onCreation);
        }
    }
}

std::string Profile::CarLockedKey(int carIndex) { return "carLocked_" + std::to_string(carIndex); }

void Profile::CarUnlockKeys(int carCount) {
    engine::KeyValueStore& store = Store();
    for (int n = 0; n < carCount; ++n) {
        const std::string key = CarLockedKey(n);
        if (!store.HasKey(key)) store.SetInt(key, 0);
    }
    // Whatever was stored, the first car is always owned.
    store.SetInt(CarLockedKey(0), 1);
}

Profile::ClockFunction Profile::SetClock(ClockFunction clock) { return std::exchange(clock_, std::move(clock)); }

Profile::TimePoint Profile::Now() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }

}  // namespace game

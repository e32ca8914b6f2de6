/*
 * Serves reads from an in-memory map that Find fills on a key's first lookup, and sends every
 * write through SetAll, the single-value setters being batches of one. Refused writes are tracked
 * in pending_ by key alone. Flush takes their values from entries_, so a key has to be in the map
 * before it becomes pending.
 */
#include "engine/storage/WriteThroughStore.h"

#include <vector>

namespace engine {

const WriteThroughStore::Entry& WriteThroughStore::Find(std::string_view key) const {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        return found->second;
    }
    // A missing key is stored as an Absent entry too, so asking for it again does not reach the
    // backing store.
    Entry entry;
    entry.kind = backing_.KindOf(key);
    if (entry.kind != StoredKind::Absent) {
        entry.number = backing_.GetInt(key);
        entry.text = backing_.GetString(key);
    }
    return entries_.emplace(std::string(key), std::move(entry)).first->second;
}

bool WriteThroughStore::HasKey(std::string_view key) const { return Find(key).kind != StoredKind::Absent; }

int WriteThroughStore::GetInt(std::string_view key) const { return Find(key).number; }

std::string WriteThroughStore::GetString(std::string_view key) const { return Find(key).text; }

StoredKind WriteThroughStore::KindOf(std::string_view key) const { return Find(key).kind; }

void WriteThroughStore::SetInt(std::string_view key, int value) {
    const Write write{key, value};
    static_cast<void>(SetAll({&write, 1}));
}

void WriteThroughStore::SetString(std::string_view key, std::string_view value) {
    const Write write{key, value};
    static_cast<void>(SetAll({&write, 1}));
}

void WriteThroughStore::Remember(const Write& write) {
    if (const int* number = std::get_if<int>(&write.value)) {
        entries_.insert_or_assign(std::string(write.key), Entry{StoredKind::Int, *number, {}});
    } else {
        entries_.insert_or_assign(std::string(write.key),
                                  Entry{StoredKind::Text, 0, std::string(std::get<std::string_view>(write.value))});
    }
}

bool WriteThroughStore::SetAll(std::span<const Write> writes) {
    for (const Write& write : writes) Remember(write);
    if (pending_.empty()) {
        // The common case: the batch goes to the backing store as it came.
        if (backing_.SetAll(writes)) return true;
        // Keeping keys instead of values merges repeated writes: if 5 and then 7 are refused for
        // one key, the next batch carries a single write of 7.
        for (const Write& write : writes) pending_.emplace(write.key);
        return false;
    }
    for (const Write& write : writes) pending_.emplace(write.key);
    return Flush();
}

bool WriteThroughStore::Flush() {
    if (pending_.empty()) return true;
    std::vector<Write> writes;
    writes.reserve(pending_.size());
    for (const std::string& key : pending_) {
        // The lookup cannot miss, because SetAll remembers each write before marking its key
        // pending and nothing erases entries. The batch only views the strings held in pending_
        // and entries_, so neither may change until the backing call returns.
        const Entry& entry = entries_.find(key)->second;
        if (entry.kind == StoredKind::Int) {
            writes.push_back({key, entry.number});
        } else {
            writes.push_back({key, std::string_view(entry.text)});
        }
    }
    if (!backing_.SetAll(writes)) return false;
    // Cleared only after the whole batch is accepted; a refusal keeps every key for the next
    // attempt.
    pending_.clear();
    return true;
}

std::string WriteThroughStore::SaveProblem() const {
    if (pending_.empty()) return {};
    std::string problem = backing_.SaveProblem();
    return problem.empty() ? "the last writes did not reach the disk" : problem;
}

}  // namespace engine

/*
 * Keeps settings in a map in memory, where each value is either an int or a text, and also defines
 * the default batch write of KeyValueStore.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

bool MemoryStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

int MemoryStore::GetInt(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return 0;
    }
    // get_if gives null for a value of the other kind, so a text reads as 0 here without an
    // exception.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : 0;
}

std::string MemoryStore::GetString(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return {};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string();
}

StoredKind MemoryStore::KindOf(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return StoredKind::Absent;
    }
    // Asks the stored value itself, so an empty text is still reported as Text.
    return std::holds_alternative<int>(found->second) ? StoredKind::Int : StoredKind::Text;
}

void MemoryStore::SetInt(std::string_view key, int value) { values.insert_or_assign(std::string(key), value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

// Writes go through the virtual setters in order, so the last write to a repeated key wins. An
// empty batch also answers true.
bool KeyValueStore::SetAll(std::span<const Write> writes) {
    for (const Write& write : writes) {
        if (const int* number = std::get_if<int>(&write.value)) {
            SetInt(write.key, *number);
        } else {
            SetString(write.key, std::get<std::string_view>(write.value));
        }
    }
    return true;
}

}  // namespace engine

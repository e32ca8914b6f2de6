/*
 * Answers reads from a map that fills one key at a time from the backing store, and sends writes
 * to both. Whichever reader runs first for a key makes Find load its kind, number and text
 * together.
 */
#include "engine/storage/WriteThroughStore.h"

namespace engine {

const WriteThroughStore::Entry& WriteThroughStore::Find(std::string_view key) const {
  if (const auto found = entries_.find(key); found != entries_.end()) {
    return found->second;
  }
  Entry entry;
  entry.kind = backing_.KindOf(key);
  // A missing key is remembered too, with number 0 and empty text, so asking again stays in
  // memory.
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
  // The backing store goes first: should it throw, memory still holds the old entry.
  backing_.SetInt(key, value);
  entries_.insert_or_assign(std::string(key), Entry{StoredKind::Int, value, {}});
}

void WriteThroughStore::SetString(std::string_view key, std::string_view value) {
  backing_.SetString(key, value);
  entries_.insert_or_assign(std::string(key), Entry{StoredKind::Text, 0, std::string(value)});
}

}  // namespace engine

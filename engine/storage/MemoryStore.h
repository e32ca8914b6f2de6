#pragma once

#include "engine/storage/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The store headless runs and tests use: same answers as the SQLite store, gone with the process.
class MemoryStore final : public KeyValueStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] int GetInt(std::string_view key) const override;
    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] StoredKind KindOf(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    // std::less<> lets a string_view look a key up without building a std::string.
    std::map<std::string, std::variant<int, std::string>, std::less<>> values;
};

}  // namespace engine

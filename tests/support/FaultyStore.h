#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/MemoryStore.h"

namespace test {

// A durable store with one fault planned: the write numbered `faultAt` (from 1; each Set or
// batch is one write) either fails, leaving nothing, while the writes after it land again (a
// disk that filled and was cleared), or kills the process before it lands (a throw of
// ProcessDied, which the test catches as the moment of death). `disk` is what survives.
class FaultyStore final : public engine::KeyValueStore {
public:
    enum class Fault { Fail, Die };
    struct ProcessDied : std::runtime_error {
        ProcessDied() : std::runtime_error("killed at a write") {}
    };

    FaultyStore(engine::MemoryStore& disk, int faultAt, Fault fault) : disk_(disk), faultAt_(faultAt), fault_(fault) {}

    [[nodiscard]] bool HasKey(std::string_view key) const override { return disk_.HasKey(key); }
    [[nodiscard]] int GetInt(std::string_view key) const override { return disk_.GetInt(key); }
    [[nodiscard]] std::string GetString(std::string_view key) const override { return disk_.GetString(key); }
    [[nodiscard]] engine::StoredKind KindOf(std::string_view key) const override { return disk_.KindOf(key); }

    void SetInt(std::string_view key, int value) override {
        const Write write{key, value};
        static_cast<void>(SetAll({&write, 1}));
    }
    void SetString(std::string_view key, std::string_view value) override {
        const Write write{key, value};
        static_cast<void>(SetAll({&write, 1}));
    }
    bool SetAll(std::span<const Write> writes) override {
        if (++writes_ == faultAt_) {
            if (fault_ == Fault::Die) throw ProcessDied();
            failed_ = true;
            return false;
        }
        failed_ = false;
        const bool kept = disk_.SetAll(writes);
        if (afterWrite) afterWrite();
        return kept;
    }
    [[nodiscard]] std::string SaveProblem() const override { return failed_ ? "the disk is full" : ""; }

    // Called after each write that landed, to look at the disk between two writes.
    std::function<void()> afterWrite;

    // Writes asked for so far, the faulty one included.
    [[nodiscard]] int Writes() const { return writes_; }

private:
    engine::MemoryStore& disk_;
    int faultAt_;
    Fault fault_;
    int writes_ = 0;
    bool failed_ = false;
};

}  // namespace test

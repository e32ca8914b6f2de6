#pragma once

namespace game {

// The platform's services runtime, which must be started once per session before the race
// scene uses it. Locally there is nothing behind it but the started count.
class MobileServices {
public:
    [[nodiscard]] bool IsInitialized() const { return initializeCount_ > 0; }
    void Initialize() { ++initializeCount_; }
    // Counts starts, so callers can be checked for starting it only once.
    [[nodiscard]] int InitializeCount() const { return initializeCount_; }

private:
    int initializeCount_ = 0;
};

}  // namespace game

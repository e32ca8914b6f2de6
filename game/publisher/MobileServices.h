#pragma once

namespace game {

// The platform's services runtime, which must be started once per run before the race scene
// uses it. Locally there is nothing behind it but the started flag.
class MobileServices {
public:
    [[nodiscard]] static bool IsInitialized();
    static void Initialize();
    // Counts starts, so callers can be checked for starting it only once.
    [[nodiscard]] static int InitializeCount();
};

}  // namespace game

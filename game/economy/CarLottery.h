#pragma once

#include <optional>
#include <vector>

#include "game/economy/CarOwnership.h"

namespace game {

// The car shop's random unlock: the price buys one of the shop's locked cars, drawn at
// random, after a flash that runs over the candidates three times. The winner is decided, paid
// for and written when the button is pressed, so a quit during the flash loses nothing; the
// flash only shows what was drawn.
class CarLottery {
public:
    struct Draw {
        // The order the flash visits the tiles in; the winner is the last.
        std::vector<int> order;
        int winner = 0;
    };

    // Locked cars the shop may hand out (index 0..5), in index order.
    [[nodiscard]] static std::vector<int> Candidates(const CarsOwned& owned);
    // Whether the button can be pressed at all.
    [[nodiscard]] static bool CanBuy(const CarsOwned& owned, int coins, int price);
    // A uniform shuffle of the candidates (Fisher–Yates over the whole list, so every
    // candidate can end last and win).
    [[nodiscard]] static std::vector<int> Shuffle(std::vector<int> candidates, const DrawFunction& draw);

    // Starts a draw: empty when refused (no candidate, too few coins, or a flash still running).
    std::optional<Draw> Start(const CarsOwned& owned, int coins, int price, const DrawFunction& draw);
    // The flash has ended; the next press may draw again.
    void Finish() { running_ = false; }
    [[nodiscard]] bool Running() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace game

/*
 * Keeps the finishing order in the level manager's lists and shows it on the result rows.
 * Opponents move from the racing list to the order as they cross; when the player crosses, that
 * list is frozen and a forward position is noted for each entry. RankingArrange then sorts the
 * rest, appends their names, empties both lists and animates the rows. The noted positions are
 * matched to the racing list by index, so the two must not change separately.
 */
#include "game/track/RaceRanking.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/track/Enemy.h"
#include "game/track/LevelManager.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

float ForwardOfBody(const Enemy& enemy) { return enemy.transform().Position().z; }

// Names are shown as written: a typed name may hold anything, markup included.
void ShowRow(engine::GameObject& row, const std::string& name, bool playerRow, bool playerWon) {
    row.SetActive(true);
    engine::Text* text = nullptr;
    // The label is looked for on the row's first child only; without one the row still appears,
    // and the player's background is still tinted.
    if (row.transform().ChildCount() > 0) text = row.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    if (text) {
        // The tween runs on after this call returns, so its callbacks hold a Ref and test it each
        // time in case the text is gone by then.
        engine::Ref<engine::Text> ref = text;
        engine::Tweens::Text([ref]() { return ref ? ref->text : std::string(); },
                             [ref](const std::string& s) {
                                 if (ref) ref->text = s;
                             },
                             engine::RichText::Escape(name), RaceRanking::kRowTypeSeconds, *text, true);
    }
    if (!playerRow) return;
    if (text) {
        engine::Ref<engine::Text> ref = text;
        engine::Tweens::Tint([ref]() { return ref ? ref->color : engine::Color::white; },
                             [ref](engine::Color c) {
                                 if (ref) ref->color = c;
                             },
                             engine::Color::white, RaceRanking::kPlayerRowTintSeconds, *text);
    }
    if (auto* background = row.GetComponent<engine::Image>()) {
        engine::Ref<engine::Image> ref = background;
        engine::Tweens::Tint([ref]() { return ref ? ref->color : engine::Color::white; },
                             [ref](engine::Color c) {
                                 if (ref) ref->color = c;
                             },
                             playerWon ? RaceRanking::kWinRow : RaceRanking::kLossRow,
                             RaceRanking::kPlayerRowTintSeconds, *background);
    }
}

}  // namespace

void RaceRanking::FailPanelRankSort(LevelManager& manager, Enemy& enemy) {
    // Besides fixing the order, this keeps the racing list unchanged once AddPlayer has noted
    // positions; removing an entry then would pair later opponents with the wrong position.
    if (Race(manager).isPlayerFinishLine) return;
    manager.finishSiralamasi.push_back(enemy.myName);
    auto& racing = manager.enemiesInLevel;
    // Matched by address, so opponents with the same name are not removed together.
    racing.erase(std::remove_if(racing.begin(), racing.end(), [&](const auto& ref) { return ref.Get() == &enemy; }),
                 racing.end());
}

void RaceRanking::AddPlayer(LevelManager& manager) {
    RaceContext& race = Race(manager);
    race.isPlayerFinishLine = true;
    manager.finishSiralamasi.push_back(Session(manager).profile.Username());
    // Taken after the append, so it equals the number of opponents already through: two ahead give
    // index 2, and 0 means the player won.
    race.playerFinishIndex = static_cast<int>(manager.finishSiralamasi.size()) - 1;
    manager.tempListFloat.clear();
    // An opponent destroyed mid-race has no position left; it is ranked last.
    for (const auto& ref : manager.enemiesInLevel) {
        manager.tempListFloat.push_back(ref ? ForwardOfBody(*ref) : std::numeric_limits<float>::lowest());
    }
}

std::vector<int> RaceRanking::FurthestFirst(const std::vector<float>& positions) {
    std::vector<int> order(positions.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes rather than values, so the result can look up the racing list: {120, 180, 150}
    // gives {1, 2, 0}. The stable sort settles ties.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return positions[static_cast<size_t>(a)] > positions[static_cast<size_t>(b)];
    });
    return order;
}

void RaceRanking::RankingArrange(LevelManager& manager) {
    // Without noted positions (a finish that skipped AddPlayer) the opponents' bodies tell.
    if (manager.tempListFloat.size() != manager.enemiesInLevel.size()) {
        manager.tempListFloat.clear();
        for (const auto& ref : manager.enemiesInLevel) {
            manager.tempListFloat.push_back(ref ? ForwardOfBody(*ref) : std::numeric_limits<float>::lowest());
        }
    }
    for (int j : FurthestFirst(manager.tempListFloat)) {
        const auto& ref = manager.enemiesInLevel[static_cast<size_t>(j)];
        // A destroyed opponent takes part in the sort to keep the indexes aligned, but it has no
        // name left to list.
        if (ref) manager.finishSiralamasi.push_back(ref->myName);
    }
    // With both lists empty, a second call appends nobody twice and only shows the rows again.
    manager.enemiesInLevel.clear();
    manager.tempListFloat.clear();

    const int playerIndex = Race(manager).playerFinishIndex;
    const bool won = playerIndex == 0;
    // Surplus names are not shown and surplus rows are left untouched.
    const size_t rows = std::min(manager.finishSiralamasi.size(), manager.rankingPanelPoses.size());
    for (size_t i = 0; i < rows; ++i) {
        engine::GameObject* row = manager.rankingPanelPoses[i].Get();
        if (!row) continue;
        ShowRow(*row, manager.finishSiralamasi[i], static_cast<int>(i) == playerIndex, won);
    }
}

}  // namespace game

/*
 * Keeps a hidden banner on a canvas that outlives scene loads and shows it once, when the profile
 * reports a save problem. Until then Update asks the profile on each run; the first non-empty
 * answer sets a latch, fills in the text and activates the banner. After that Update only counts
 * how long the banner has been up, and does not ask the profile again.
 */
#include "game/ui/SaveNotice.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/session/GameSession.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using namespace widgets;

// Above the screens and their panels, below the house advert that covers everything.
constexpr int kSortingOrder = 50;
// Solid, unlike the see-through panels: it lies over whatever the scene has at the top.
const engine::Color kNoticeFace = engine::Color::FromHex(0x1B1F2A);

}  // namespace

SaveNotice& SaveNotice::Build(engine::World& world) {
    engine::GameObject* canvas = ScreenCanvas(world, "SaveNoticeCanvas", kSortingOrder);
    auto& notice = *canvas->AddComponent<SaveNotice>();
    engine::GameObject* banner = Rect(world, "SaveNotice", canvas, At({0.5f, 1}, {0.5f, 1}, {0, -190}, {1160, 170}));
    AddImage(banner, Shape::RoundedRectangle, kNoticeFace, 40);
    Icon(world, "Warning", banner, At({0, 0.5f}, {0, 0.5f}, {40, 0}, {90, 90}), "info-circle", kGold);
    notice.reason = Caption(world, "Reason", banner, At({0, 0.5f}, {0, 0.5f}, {160, 0}, {960, 150}), "", 44,
                            engine::Color::white, engine::TextAnchor::MiddleLeft);
    notice.banner = banner;
    // Only the banner is switched off. The canvas that carries this component stays active, so
    // hiding the notice leaves the polling object alone.
    banner->SetActive(false);
    world.DontDestroyOnLoad(canvas);
    return notice;
}

std::string SaveNotice::Message(const std::string& problem) {
    std::string message = "PROGRESS CANNOT BE SAVED:\n" + problem;
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : message) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return message;
}

void SaveNotice::Update() {
    engine::GameObject* shown = banner.Get();
    if (told_) {
        if (shown == nullptr || !shown->ActiveSelf()) return;
        // Unscaled time, so slow motion or a stopped game clock does not keep the banner up
        // longer.
        shownFor_ += world().clock().unscaledDeltaTime;
        if (shownFor_ >= kShownSeconds) shown->SetActive(false);
        return;
    }
    const std::string problem = Session(*this).profile.SaveProblem();
    if (problem.empty()) return;
    // Latched before the references are used, so a missing text or banner does not make the notice
    // try again.
    told_ = true;
    if (engine::Text* text = reason.Get()) text->text = Message(problem);
    if (shown != nullptr) shown->SetActive(true);
}

}  // namespace game

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdScreen.h"
#include "game/controls/ShiftKnob.h"
#include "game/ui/ShopBuilder.h"
#include "game/ui/ShopHUD.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

// The portrait shapes the game is laid out for, as window sizes in pixels.
struct Aspect {
    const char* name;
    int width;
    int height;
};

const Aspect kAspects[] = {{"9x16", 540, 960}, {"9x19_5", 540, 1170}, {"9x21", 540, 1260}};

struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

ScreenBox BoxOf(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    ScreenBox box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& c : corners) {
        box.min = glm::min(box.min, glm::vec2(c));
        box.max = glm::max(box.max, glm::vec2(c));
    }
    return box;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    // Touching edges do not count: a widget may sit right on the banner's top edge.
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

// Something a player reads or presses: a button, slider, text field, gate or any pointer
// target, and every text. Full-height tap areas are left out: they reach under the banner by
// design and the banner itself takes the taps that land on it.
bool Needed(const engine::GameObject& o) {
    return o.GetComponent<engine::Button>() || o.GetComponent<engine::Slider>() ||
           o.GetComponent<engine::InputField>() || o.GetComponent<engine::IPointerDownHandler>() ||
           o.GetComponent<engine::IPointerClickHandler>() || o.GetComponent<engine::Text>();
}

class BannerSafeAreaTest : public HudFixture, public ::testing::WithParamInterface<Aspect> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        input->SetScreenSize(GetParam().width, GetParam().height);
        TheProfile().SetUsername("Ada");  // no name prompt over the screen at level 3
    }

    // Every widget a player needs under `root`, shown or not, that the banner would cover.
    std::vector<std::string> UnderBanner(const engine::GameObject& root, const ScreenBox& banner) const {
        std::vector<std::string> found;
        const float screenHeight = static_cast<float>(GetParam().height);
        Walk(root, [&](const engine::GameObject& o) {
            const auto* rect = o.GetComponent<engine::RectTransform>();
            if (!rect || !Needed(o)) return;
            const ScreenBox box = BoxOf(*rect);
            if (box.max.y - box.min.y >= 0.9f * screenHeight) return;
            if (Overlap(box, banner)) found.push_back(PathOf(o));
        });
        return found;
    }

    // The tutorial finger stands on each gate in turn; its hand hangs below the fingertip.
    std::vector<std::string> FingersUnderBanner(const engine::GameObject& root, const ScreenBox& banner) const {
        std::vector<std::string> found;
        for (ShiftKnob* knob : root.GetComponentsInChildren<ShiftKnob>(true)) {
            auto* finger = knob->tutorialParmak ? knob->tutorialParmak->GetComponent<engine::RectTransform>() : nullptr;
            if (!finger) continue;
            for (size_t entry = 0; entry < knob->smallCircleList.size(); ++entry) {
                const auto* gate = knob->smallCircleList[entry]->GetComponent<engine::RectTransform>();
                finger->anchoredPosition = gate->anchoredPosition;
                if (Overlap(BoxOf(*finger), banner))
                    found.push_back(PathOf(finger->gameObject().transform().Parent()->gameObject()) +
                                    " finger on gate " + std::to_string(entry));
            }
        }
        return found;
    }

    ScreenBox Banner(HUD& hud) const { return BoxOf(*hud.bannerObject->GetComponent<engine::RectTransform>()); }

private:
    template <class Fn>
    static void Walk(const engine::GameObject& o, const Fn& visit) {
        if (o.Name() == "BannerArea") return;
        visit(o);
        for (engine::Transform* child : o.transform().Children()) Walk(child->gameObject(), visit);
    }
    static std::string PathOf(const engine::GameObject& o) {
        std::string path = o.Name();
        for (const engine::Transform* t = o.transform().Parent(); t; t = t->Parent())
            path = t->gameObject().Name() + "/" + path;
        return path;
    }
};

TEST_P(BannerSafeAreaTest, NothingAPlayerNeedsOnAnyScreenLiesUnderTheBanner) {
    HUD& hud = StartScene(3);
    ShopHUD& shop = ShopBuilder::Build(*world, {0, 0, 0}, nullptr);
    Frame();
    const ScreenBox banner = Banner(hud);
    ASSERT_GT(banner.max.y - banner.min.y, 40.0f) << "the banner strip has no height";

    std::vector<std::string> covered = UnderBanner(hud.gameObject(), banner);
    const std::vector<std::string> inShop = UnderBanner(shop.gameObject(), banner);
    const std::vector<std::string> fingers = FingersUnderBanner(hud.gameObject(), banner);
    covered.insert(covered.end(), inShop.begin(), inShop.end());
    covered.insert(covered.end(), fingers.begin(), fingers.end());
    for (const std::string& path : covered) ADD_FAILURE() << path << " is under the banner at " << GetParam().name;
}

// A tap on the banner is the banner's: on the pre-race screen it used to fall through to the
// full-screen tap area and start the race.
TEST_P(BannerSafeAreaTest, ATapOnTheBannerReachesNothingUnderIt) {
    HUD& hud = StartScene(3);
    HouseAdScreen& ads = HouseAdScreen::Build(*world);
    ads.SetBannerVisible(true);
    Frame();
    const ScreenBox banner = BoxOf(*ads.banner->GetComponent<engine::RectTransform>());
    Tap({(banner.min.x + banner.max.x) * 0.5f, (banner.min.y + banner.max.y) * 0.5f});
    EXPECT_EQ(EventsNamed("LevelStarted"), 0);
    EXPECT_TRUE(Shown(hud.PreRace()->ttpPanel));

    // The HUD's own banner strip, shown while an advertising network draws its banner.
    ads.SetBannerVisible(false);
    hud.ShowBannerArea(true);
    Frame();
    Tap({(banner.min.x + banner.max.x) * 0.5f, (banner.min.y + banner.max.y) * 0.5f});
    EXPECT_EQ(EventsNamed("LevelStarted"), 0);

    hud.ShowBannerArea(false);
    Frame();
    Tap({(banner.min.x + banner.max.x) * 0.5f, (banner.min.y + banner.max.y) * 0.5f});
    EXPECT_EQ(EventsNamed("LevelStarted"), 1) << "without the banner the strip is the tap area's again";
}

INSTANTIATE_TEST_SUITE_P(Aspects, BannerSafeAreaTest, ::testing::ValuesIn(kAspects),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

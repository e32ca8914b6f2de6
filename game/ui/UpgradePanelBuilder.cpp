/*
 * Lays out three upgrade buttons under the given panel and wires them to an UpgradePanel component
 * added to that same panel. The component and its sprites come first, because the loop binds
 * clicks to the one and applies the other. Each pass then makes one button from back to front and
 * stores the pieces that change later in its ButtonParts. Level and price start as empty texts and
 * the glow as fully transparent, so a refresh has to follow before they show anything.
 */
#include "game/ui/UpgradePanelBuilder.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;

// Centres stand 380 apart and each button is 350 wide, which leaves gaps of 30; the row spans 2 *
// 380 + 350 = 1110 of the canvas's 1242 units.
constexpr glm::vec2 kButtonSize{350.0f, 330.0f};
constexpr float kButtonSpacing = 380.0f;
// The glow is 12 larger on each side and adds the same 12 to this radius (48 + 12 = 60), so its
// rim keeps an even width round the corners.
constexpr float kCorner = 48.0f;

struct ButtonLook {
    const char* name;
    const char* icon;
    const char* firstLine;
    const char* secondLine;
};
constexpr ButtonLook kLooks[UpgradePanel::kSlotCount] = {
    {"EngineUpgradeButton", "tachometer", "ENGINE", "POWER"},
    {"TransmissionUpgradeButton", "cogs", "GEAR", "BOX"},
    {"OfflineUpgradeButton", "clock-o", "OFFLINE", "EARNING"},
};

UiSprite IconSprite(const char* glyph, const Color& color) {
    return UiSprite{Shape::Icon, color, engine::IconGlyphs::Find(glyph), 0.0f};
}

}  // namespace

UpgradePanel& UpgradePanelBuilder::Build(engine::World& world, GameObject& panel) {
    auto* upgrades = panel.AddComponent<UpgradePanel>();
    upgrades->upgradeButtonInsideColor = kAccent;
    upgrades->upgradeSprites = {IconSprite("film", kGreen), IconSprite("tachometer", kGold), IconSprite("cogs", kGold),
                                IconSprite("clock-o", kGold), IconSprite("snowflake-o", kGold)};
    upgrades->offlineOrCoolerSprites = {IconSprite("clock-o", Color::white), IconSprite("snowflake-o", Color::white)};

    using Handler = void (UpgradePanel::*)();
    // Keep these in slot order: the loop index picks the handler.
    const Handler handlers[UpgradePanel::kSlotCount] = {&UpgradePanel::HandleEventClickEngineUpgrade,
                                                        &UpgradePanel::HandleEventClickTransmissionUpgrade,
                                                        &UpgradePanel::HandleEventClickOfflineEarningUpgrade};
    for (int i = 0; i < UpgradePanel::kSlotCount; ++i) {
        const ButtonLook& look = kLooks[i];
        UpgradePanel::ButtonParts& parts = upgrades->buttons[static_cast<size_t>(i)];
        const float x = kButtonSpacing * static_cast<float>(i - 1);
        GameObject* button = Rect(world, look.name, &panel, At({0.5f, 0.0f}, {0.5f, 0.0f}, {x, 20}, kButtonSize));
        // The glow comes first: it is the inside's parent's first child.
        engine::Image* glow = Picture(world, "Glow", button, Centre({0, 0}, kButtonSize + glm::vec2(24)),
                                      Shape::RoundedRectangle, Color(1, 1, 1, 0), kCorner + 12);
        engine::Image* inside =
            Picture(world, "InsideColor", button, Fill(), Shape::RoundedRectangle, kAccent, kCorner);
        // Picture leaves raycasts off, and the button object has no graphic of its own, so this
        // fill has to catch the taps.
        inside->raycastTarget = true;
        auto* press = button->AddComponent<engine::Button>();
        press->targetGraphic = inside;
        // The Ref is checked on each click, so a press after the panel is gone does nothing. The
        // handler is captured by value because the array ends with this call.
        press->onClick.AddListener([ref = engine::Ref<UpgradePanel>(upgrades), handler = handlers[i]] {
            if (UpgradePanel* p = ref.Get()) (p->*handler)();
        });
        engine::Image* icon =
            Icon(world, "Icon", button, At({0.5f, 1}, {0.5f, 1}, {0, -16}, {80, 80}), look.icon, Color::white);
        engine::Text* first = Caption(world, "FirstLine", button, At({0.5f, 1}, {0.5f, 1}, {0, -100}, {330, 48}),
                                      look.firstLine, 44, Color::white);
        engine::Text* second = Caption(world, "SecondLine", button, At({0.5f, 1}, {0.5f, 1}, {0, -144}, {330, 38}),
                                       look.secondLine, 32, Color(1, 1, 1, 0.75f));
        parts.levelText =
            Caption(world, "LevelText", button, At({0.5f, 0}, {0.5f, 0}, {0, 86}, {330, 52}), "", 48, kGold);
        GameObject* priceRow = Rect(world, "Price", button, At({0.5f, 0}, {0.5f, 0}, {0, 14}, {330, 64}));
        Picture(world, "PriceBack", priceRow, Fill(), Shape::RoundedRectangle, Color(0, 0, 0, 0.28f), 32);
        GameObject* coin = Rect(world, "CoinIcon", priceRow, At({0, 0.5f}, {0, 0.5f}, {18, 0}, {50, 50}));
        Coin(world, coin, Fill());
        // Shifted 26 right to clear the coin: the coin ends at 18 + 50 = 68, and this text starts
        // at 165 + 26 - 120 = 71.
        parts.costText = Caption(world, "CostText", priceRow, Centre({26, 0}, {240, 60}), "", 46, Color::white);
        parts.coinIcon = coin;
        // The badge is the button's last child.
        GameObject* badgeBack = Rect(world, "Badge", button, At({1, 1}, {0.5f, 0.5f}, {-20, -20}, {76, 76}));
        AddImage(badgeBack, Shape::Circle, kPanel);
        engine::Image* badge = Icon(world, "BadgeIcon", badgeBack, Centre({0, 0}, {48, 48}), "star", kGold);
        // Sprite 0 belongs to the free offer, hence i + 1; this replaces the placeholder star.
        upgrades->upgradeSprites[static_cast<size_t>(i + 1)].ApplyTo(*badge);

        parts.button = button;
        parts.inside = inside;
        parts.glow = glow;
        parts.badge = badge;
        if (i == UpgradePanel::kThirdSlot) {
            upgrades->thirdIcon = icon;
            upgrades->thirdFirstLine = first;
            upgrades->thirdSecondLine = second;
        }
    }
    return *upgrades;
}

}  // namespace game

/*
 * Assembles the car shop from two separate objects: a turntable in the world and a canvas with a
 * top bar and a bottom sheet. The ShopHUD component is created first, and the helpers then store
 * the widgets they make in it and bind the buttons to its handlers. Each car in the content table
 * that fits on the two pages gets a tile and a preview model for the turntable, tied together by a
 * ShopItem. Both objects are hidden at the end, so the shop starts closed.
 */
#include "game/ui/ShopBuilder.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdScreen.h"
#include "game/economy/CarOwnership.h"
#include "game/ui/ShopHUD.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopPlatformRotater.h"
#include "game/ui/Widgets.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"

namespace game {
namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;

// Above the race canvas.
constexpr int kShopSortingOrder = 10;
// Also decides which page a car lands on: cars 0 to 5 on the first, 6 to 11 on the second. With
// two pages built, a thirteenth car would get no tile.
constexpr int kTilesPerPage = 6;
// The bottom buttons stand clear of the advert banner.
constexpr float kAboveBanner = HouseAdScreen::kBannerHeight + HouseAdScreen::kBannerClearance;
// The column offset in BuildPage subtracts 1 to centre the grid, which holds for three columns
// only; change the two together.
constexpr int kTileColumns = 3;
constexpr glm::vec2 kTileSize{340.0f, 250.0f};
// Tile size plus a gap of 30 units in both directions.
constexpr glm::vec2 kTileStep{370.0f, 280.0f};
const Color kSheet = Color::FromHex(0x0E1119, 0.94f);
// Used for a new tile's border and background, and handed to the items and the shop as their
// passive colour, so a tile looks unselected from the start.
const Color kTilePassive{1.0f, 1.0f, 1.0f, 0.2f};
const Color kTilePlate = Color::FromHex(0x1B1F2A);

// Wraps a ShopHUD method that takes no arguments as a click handler. It holds a Ref instead of a
// bare pointer and checks it on each press, so a press after the shop is gone does nothing.
template <class Method>
auto Call(ShopHUD& shop, Method method) {
    return [ref = engine::Ref<ShopHUD>(&shop), method] {
        if (ShopHUD* s = ref.Get()) (s->*method)();
    };
}

void BuildTopBar(engine::World& world, GameObject* canvas, ShopHUD& shop) {
    // Anchored to both top corners, so the width follows the canvas and only the height of 560 is
    // fixed.
    GameObject* bar = Rect(world, "TopBar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 560}});
    AddImage(bar, Shape::Rectangle, kSheet);
    shop.closeButton = RoundButton(world, "CloseButton", bar, At({0, 1}, {0, 1}, {40, -40}, {130, 130}), "times",
                                   kPanel, Call(shop, &ShopHUD::ShopPanelCloserHandleEvent));
    Caption(world, "Title", bar, At({0.5f, 1}, {0.5f, 1}, {-70, -52}, {600, 120}), "CAR SHOP", 80, Color::white);
    GameObject* coins = Panel(world, "CoinCounter", bar, At({1, 1}, {1, 1}, {-40, -46}, {360, 118}), 59);
    Coin(world, coins, At({0, 0.5f}, {0, 0.5f}, {14, 0}, {90, 90}));
    shop.cashText = Caption(world, "CashText", coins, At({1, 0.5f}, {1, 0.5f}, {-30, 0}, {230, 100}), "0", 64,
                            Color::white, engine::TextAnchor::MiddleRight);

    // The two page tabs.
    for (int page = 0; page < 2; ++page) {
        // The tabs are 480 wide and centred 260 to either side of the middle, which leaves a gap
        // of 40 between them.
        GameObject* tab = Rect(world, page == 0 ? "RareButton" : "EpicButton", bar,
                               At({0.5f, 0}, {0.5f, 0}, {page == 0 ? -260.0f : 260.0f, 60}, {480, 150}));
        engine::Image* face = AddImage(tab, Shape::RoundedRectangle, Color::white, 75);
        face->raycastTarget = true;
        auto* press = tab->AddComponent<engine::Button>();
        // The open page's tab cannot be pressed but keeps the colour that marks it.
        press->colors.disabled = Color::white;
        // Written out instead of using Call, because SelectCategory needs the page number. The
        // page is captured by value, so each tab keeps its own.
        press->onClick.AddListener([ref = engine::Ref<ShopHUD>(&shop), page] {
            if (ShopHUD* s = ref.Get()) s->SelectCategory(page);
        });
        Caption(world, "Label", tab, Fill(), page == 0 ? "RARE" : "EPIC", 64, Color::FromHex(0x10131C));
        (page == 0 ? shop.rareButton : shop.epicButton) = face;
    }
}

// One page of six tiles; returns the page.
GameObject* BuildPage(engine::World& world, GameObject* sheet, ShopHUD& shop, int page, GameObject* turntable) {
    GameObject* panel = Rect(world, page == 0 ? "RarePanel" : "EpicPanel", sheet, Fill());
    const std::vector<CarSettings>& cars = CarContent::Cars();
    for (int i = 0; i < kTilesPerPage; ++i) {
        const int car = page * kTilesPerPage + i;
        // A table with fewer cars than tiles ends the page early: with 8 cars the second page
        // holds only cars 6 and 7.
        if (car >= static_cast<int>(cars.size())) break;
        // Columns run -1, 0, 1 around the centre and rows go down from -120. Tile 4 is in column 1
        // of row 1, so it sits at x = 0, y = -120 - 280 = -400.
        const glm::vec2 at{kTileStep.x * static_cast<float>(i % kTileColumns - 1),
                           -120.0f - kTileStep.y * static_cast<float>(i / kTileColumns)};
        GameObject* tileObject =
            Rect(world, "Tile" + std::to_string(car), panel, At({0.5f, 1}, {0.5f, 1}, at, kTileSize));
        engine::Image* border = Picture(world, "Border", tileObject, Fill(), Shape::RoundedRectangle, kTilePassive, 40);
        // An opaque plate under the flash, so the frame shows as a frame.
        Picture(world, "Plate", tileObject, Centre({0, 0}, kTileSize - glm::vec2(16)), Shape::RoundedRectangle,
                kTilePlate, 34);
        // 16 units smaller than the tile, like the plate, so 8 units of the border stay visible on
        // each side.
        engine::Image* background = Picture(world, "Background", tileObject, Centre({0, 0}, kTileSize - glm::vec2(16)),
                                            Shape::RoundedRectangle, kTilePassive, 34);
        background->raycastTarget = true;
        Picture(world, "Swatch", tileObject, At({0.5f, 0}, {0.5f, 0}, {0, 22}, {120, 18}), Shape::RoundedRectangle,
                cars[static_cast<size_t>(car)].look.bodyColor, 9);
        engine::Image* icon = Icon(world, "ItemIcon", tileObject, Centre({0, 16}, {200, 150}), "car", Color::white);

        auto* item = tileObject->AddComponent<ShopItem>();
        // The index counts across both pages, so the third tile of the second page is car 6 + 2 =
        // 8.
        item->index = car;
        item->categoryIndex = page;
        item->border = border;
        item->background = background;
        item->itemIcon = icon;
        item->passiveColor = kTilePassive;
        item->shop = &shop;
        tileObject->AddComponent<engine::Button>()->onClick.AddListener([ref = engine::Ref<ShopItem>(item)] {
            if (ShopItem* t = ref.Get()) t->SelectTheItem();
        });

        // The car on the turntable, painted with a material of its own so the tint stays its own.
        const CarSettings& settings = cars[static_cast<size_t>(car)];
        GameObject* preview =
            CarBody::BuildPreview(world, "Preview" + std::to_string(car), settings, &turntable->transform());
        // The renderer is looked for on the preview's first child. Without that child or its
        // renderer the item gets no carMat, but the tile is still built.
        GameObject* body = preview->transform().GetChild(0) ? &preview->transform().GetChild(0)->gameObject() : nullptr;
        if (auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr) {
            std::vector<std::shared_ptr<engine::Material>> materials = renderer->Materials();
            // The skin goes to the end of the list, so the preview's own first material stays in
            // front and is the one that becomes carMat below.
            if (car >= kFirstBossCar && shop.bossSkinMaterial) materials.push_back(shop.bossSkinMaterial);
            renderer->SetMaterials(materials);
            item->carMat = materials.empty() ? nullptr : materials.front();
        }
        item->paintColor = settings.look.bodyColor;
        // The previews all belong to the same turntable, so each starts hidden; otherwise the cars
        // would show together.
        preview->SetActive(false);
        item->carMesh = preview;
        shop.shopItems.emplace_back(item);
    }
    return panel;
}

void BuildSheet(engine::World& world, GameObject* canvas, ShopHUD& shop, GameObject* turntable) {
    // The upper part stays open: the turntable shows through it.
    GameObject* sheet = Rect(world, "Sheet", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 1180}});
    AddImage(sheet, Shape::Rectangle, kSheet)->raycastTarget = true;
    // The first page has to be built first: both pages append to shopItems, and this order makes
    // an item's position in that list equal to its car index.
    shop.rarePanel = BuildPage(world, sheet, shop, 0, turntable);
    shop.epicPanel = BuildPage(world, sheet, shop, 1, turntable);

    // The pill's own label is left empty, since an icon and separate captions are laid over it.
    // The advert button below is made the same way.
    GameObject* buy =
        PillButton(world, "RareRandomBuyButton", sheet, At({0.5f, 0}, {0.5f, 0}, {-230, kAboveBanner}, {620, 190}), "",
                   60, kAccent, Call(shop, &ShopHUD::RandomItemUnlocker));
    Icon(world, "Random", buy, At({0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {90, 90}), "random", Color::white);
    Caption(world, "What", buy, Centre({40, 34}, {400, 60}), "RANDOM CAR", 52, Color::white);
    Coin(world, buy, Centre({-10, -36}, {56, 56}));
    // The text here is only what the caption starts with; the shop keeps the reference so that it
    // can be rewritten. The same goes for the coin counter and the advert's gain.
    shop.rareCostText = Caption(world, "RareCostText", buy, Centre({90, -36}, {200, 60}), "1000", 52, kGold);
    shop.rareRandomBuyButton = buy;

    GameObject* advert =
        PillButton(world, "WatchAdButton", sheet, At({0.5f, 0}, {0.5f, 0}, {360, kAboveBanner}, {460, 190}), "", 60,
                   kGreen, Call(shop, &ShopHUD::WatchAdHandleEvent));
    Icon(world, "Video", advert, At({0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {90, 90}), "film", Color::white);
    shop.watchAdGainCashText =
        Caption(world, "WatchAdGainCashText", advert, Centre({50, 0}, {240, 90}), "+100", 72, Color::white);
}

}  // namespace

ShopHUD& ShopBuilder::Build(engine::World& world, const glm::vec3& turntable,
                            std::shared_ptr<engine::Material> bossSkin) {
    GameObject* table = world.CreateObject("ShopPlatform");
    table->transform().SetPosition(turntable);
    table->AddComponent<ShopPlatformRotater>();

    GameObject* canvas = ScreenCanvas(world, "Shop Canvas", kShopSortingOrder);
    auto* shop = canvas->AddComponent<ShopHUD>();
    // Has to be set before BuildSheet, which reads it while making the boss cars' previews. A null
    // skin is allowed and leaves those cars with their own materials.
    shop->bossSkinMaterial = std::move(bossSkin);
    shop->selectedColor = Color::white;
    shop->passiveColor = kTilePassive;
    shop->platform = table;

    BuildTopBar(world, canvas, *shop);
    BuildSheet(world, canvas, *shop, table);
    // The turntable is not a child of the canvas, so each has to be switched off, and later on, by
    // itself.
    canvas->SetActive(false);
    table->SetActive(false);
    return *shop;
}

}  // namespace game

#include "game/ui/ShopItem.h"

#include "engine/render/Material.h"
#include "game/economy/CarOwnership.h"
#include "game/ui/ShopHUD.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

// The silhouette of a locked car on the turntable; its outline is drawn thin so it does not
// read as a second car.
constexpr float kPreviewOutline = 0.001f;

bool LockedInProfile(const Profile& profile, int index) {
    return index < 0 || index >= kCarCount || !CarsOwnedBy(profile)[static_cast<size_t>(index)];
}

}  // namespace

void ShopItem::Start() {
    isLocked = LockedInProfile(Session(*this).profile, index);
    if (!isLocked && index == Session(*this).profile.SelectedCarIndex()) {
        if (ShopHUD* owner = shop.Get()) owner->ShowOnlyPreviewOf(*this);
    }
    StartingProperties();
}

bool ShopItem::IsBossCar() const { return index >= kFirstBossCar; }

void ShopItem::StartingProperties() {
    const bool chosen = !isLocked && index == Session(*this).profile.SelectedCarIndex();
    if (engine::Image* frame = border.Get()) frame->color = chosen ? engine::Color::white : passiveColor;
    if (engine::Image* icon = itemIcon.Get()) icon->color = isLocked ? engine::Color::black : engine::Color::white;
}

void ShopItem::SelectTheItem() {
    Profile& profile = Session(*this).profile;
    isLocked = LockedInProfile(profile, index);
    if (!isLocked) {
        profile.SetSelectedCarIndex(index);
        profile.SetMyCarIndex(index);
        profile.SetSelectedCategoryPage(categoryIndex);
    }
    ShopHUD* owner = shop.Get();
    if (owner) owner->ShowOnlyPreviewOf(*this);

    // A locked car is a black silhouette; an owned one shows its paint.
    const engine::Color tint = isLocked ? engine::Color::black : engine::Color::white;
    if (IsBossCar() && owner && owner->bossSkinMaterial) {
        owner->bossSkinMaterial->SetColor(engine::Material::kColor, tint);
    }
    if (carMat) {
        carMat->SetColor(engine::Material::kColor, isLocked ? engine::Color::black : paintColor);
        if (!IsBossCar()) carMat->SetFloat(engine::Material::kOutline, kPreviewOutline);
    }
}

}  // namespace game

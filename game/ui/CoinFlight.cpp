/*
 * Runs each coin through two chained tweens. SendImage creates the coins at the start rectangle
 * and scatters them; when a scatter completes, FlyHome sends that coin on to the target and
 * destroys it on arrival. Both rectangles pass through LayerPointOf, so all positions share the
 * layer's own coordinates. The callbacks hold Refs to the component and the coin and test them
 * first, as either may be gone by then.
 */
#include "game/ui/CoinFlight.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// The lambda keeps a reference to the rect, so a tween using it must not outlive that rect; the
// callers link their tweens to the same one.
engine::Tweens::Getter<glm::vec2> PositionOf(engine::RectTransform& rt) {
    return [&rt] { return rt.anchoredPosition; };
}
engine::Tweens::Setter<glm::vec2> PlaceAt(engine::RectTransform& rt) {
    return [&rt](glm::vec2 p) { rt.anchoredPosition = p; };
}

}  // namespace

glm::vec2 CoinFlight::LayerPointOf(const engine::RectTransform& rect) const {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
    const glm::vec2 screen = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const engine::RectTransform::Layout layer = engine::RectTransform::LayoutOf(gameObject());
    glm::vec2 local{0.0f};
    // A failed conversion falls back to the layer's middle, which is (0, 0) for the coins.
    if (!layer.ToLocal(screen, local)) return {0.0f, 0.0f};
    // Coins are anchored at the layer's middle.
    return local - layer.rect.Center();
}

void CoinFlight::SendImage(int count) {
    const engine::RectTransform* start = startRect.Get();
    if (!start || !targetRect || !world().Assets().HasTemplate(spawnObject)) return;
    // Drops the empty references of destroyed coins, or the list would grow with every burst.
    std::erase_if(coins_, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    const glm::vec2 from = LayerPointOf(*start);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = world().Instantiate(spawnObject);
        if (!coin) return;
        coin->transform().SetParent(&transform(), false);
        auto* rt = coin->GetComponent<engine::RectTransform>();
        if (!rt) rt = coin->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = from;
        coins_.emplace_back(coin);

        // A random point of (0.5, 0) with a length of 100 gives (150, 0), so that coin ends 150
        // units to the left of the start.
        const glm::vec2 v =
            engine::Random::InsideUnitCircle() * engine::Random::Range(kScatterMin, kScatterMax) * kScatterScale;
        const engine::Ref<engine::GameObject> ref(coin);
        const engine::AnimationCurve* curve = &paraCurve;
        const engine::Ref<CoinFlight> self(this);
        // The curve is a member of this component, hence the check of self before it is read;
        // without the component the easing turns linear.
        engine::Tweens::AnchorPos(PositionOf(*rt), PlaceAt(*rt), from - v, kScatterSeconds, engine::TweenLink(*rt))
            .SetEase([self, curve](float t) { return self ? curve->Evaluate(t) : t; })
            .OnComplete([self, ref] {
                if (CoinFlight* flight = self.Get(); flight && ref) flight->FlyHome(*ref.Get());
            });
    }
}

void CoinFlight::FlyHome(engine::GameObject& coin) {
    auto* rt = coin.GetComponent<engine::RectTransform>();
    const engine::RectTransform* target = targetRect.Get();
    // With nowhere to fly to, the coin is removed at once instead of staying on screen.
    if (!rt || !target) {
        world().Destroy(&coin);
        return;
    }
    const engine::Ref<engine::GameObject> ref(&coin);
    const float seconds = engine::Random::Range(kHomingMinSeconds, kHomingMaxSeconds);
    engine::Tweens::AnchorPos(PositionOf(*rt), PlaceAt(*rt), LayerPointOf(*target), seconds, engine::TweenLink(*rt))
        .OnComplete([ref] {
            if (engine::GameObject* c = ref.Get()) c->world().Destroy(c);
        });
}

std::vector<engine::GameObject*> CoinFlight::Coins() const {
    std::vector<engine::GameObject*> out;
    for (const auto& c : coins_) {
        // A coin that has arrived may still be referenced while its destruction is pending, so it
        // is left out.
        if (c && !c->IsDestroyPending()) out.push_back(c.Get());
    }
    return out;
}

}  // namespace game

/*
 * Paints a car's side view in flat colours from back to front: shadow, glasshouse, body, stripe,
 * wing, wheels. Measures in metres are scaled to pixels of an enlarged bitmap, every shape is
 * filled as a polygon, and the result is halved to the requested size. Later shapes cover earlier
 * ones, so the order of the fills is part of the picture.
 */
#include "game/vehicle/CarPortrait.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace game {
namespace {

// Painted at twice the size and halved, so the edges come out smooth.
constexpr int kSupersample = 2;
constexpr float kMargin = 0.06f;
const engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

// Fills a polygon (points in pixels, y down) by the even-odd rule, sampling pixel centres.
void FillPolygon(engine::Bitmap& image, const std::vector<glm::vec2>& points, const engine::Color& color) {
    float top = points.front().y;
    float bottom = top;
    for (const glm::vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(image.Height() - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> crossings;
    for (int y = firstRow; y <= lastRow; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[(i + 1) % points.size()];
            // One end counts as above when it lies exactly on the sample line, so a corner there
            // is not counted twice and the crossings stay paired. Level edges are skipped too,
            // which keeps the division below from dividing by zero.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Picks the pixels whose centres lie in the span: crossings at 2.3 and 5.7 give
            // ceil(1.8) = 2 to floor(5.2) = 5.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int to = std::min(image.Width() - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = from; x <= to; ++x) image.Blend(x, y, color);
        }
    }
}

// Approximates the ellipse by a polygon of 48 corners, 7.5 degrees apart.
void FillEllipse(engine::Bitmap& image, glm::vec2 centre, glm::vec2 radii, const engine::Color& color) {
    constexpr int kSides = 48;
    std::vector<glm::vec2> points;
    points.reserve(kSides);
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        points.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radii);
    }
    FillPolygon(image, points, color);
}

engine::Color Darker(const engine::Color& c) { return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a}; }

// The corners go round the edge in order, as FillPolygon joins neighbours. Callers pass the
// greater height first, since y points down in the image.
std::vector<glm::vec2> Box(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

}  // namespace

engine::Bitmap CarPortrait::Paint(const CarSettings& car, glm::ivec2 size) {
    const CarLook& look = car.look;
    const glm::vec2 big = glm::vec2(size * kSupersample);
    engine::Bitmap image(static_cast<int>(big.x), static_cast<int>(big.y));

    // Metres to pixels: the whole car, wing and wheels included, fits inside the margins.
    const float length = look.bodySize.z;
    // A generous bound rather than the drawn height: the body starts at only 0.55 of the wheel
    // radius, and the wing's height is added on top of the cabin's.
    const float height = car.wheelRadius + look.bodySize.y + look.cabinSize.y + std::max(look.spoilerHeight, 0.0f);
    // The tighter direction decides, so proportions are kept. For the default car at 200 by 100
    // the bitmap is 400 by 200: 352 / 4.4 = 80 pixels per metre along, about 100 upwards, so 80 is
    // used.
    const float scale =
        std::min(big.x * (1.0f - 2.0f * kMargin) / length, big.y * (1.0f - 2.0f * kMargin) / (height * 1.15f));
    const float ground = big.y * (1.0f - kMargin);
    const float centreX = big.x * 0.5f;
    // A point of the car: z along it (front +), y up from the ground.
    const auto at = [&](float z, float y) { return glm::vec2(centreX + z * scale, ground - y * scale); };

    const float half = length * 0.5f;
    const float bodyBottom = car.wheelRadius * 0.55f;
    const float bodyTop = bodyBottom + look.bodySize.y;
    const float noseTop = bodyTop - look.noseDrop * look.bodySize.y;
    const float deck = bodyTop + look.tailRise;

    // Centred on the ground line, so its lower half falls into the bottom margin.
    FillEllipse(image, at(0.0f, 0.0f), glm::vec2(half * 1.05f, car.wheelRadius * 0.35f) * scale, kShadow);

    // The glasshouse first, so the body's top edge covers its foot.
    const float cabinHalf = look.cabinSize.z * 0.5f;
    const float cabinZ = look.cabinOffsetZ;
    const float cabinTop = bodyTop + look.cabinSize.y;
    FillPolygon(image,
                {at(cabinZ - cabinHalf, bodyTop - 0.02f), at(cabinZ + cabinHalf, bodyTop - 0.02f),
                 at(cabinZ + cabinHalf * 0.55f, cabinTop), at(cabinZ - cabinHalf * 0.8f, cabinTop)},
                look.cabinColor);
    // The body: tail deck at the back, wedge down to the nose.
    FillPolygon(image,
                {at(-half, bodyBottom), at(half, bodyBottom), at(half, noseTop), at(cabinZ + cabinHalf, bodyTop),
                 at(-half * 0.7f, bodyTop), at(-half, deck)},
                look.bodyColor);
    const float stripeY = bodyBottom + look.bodySize.y * 0.45f;
    FillPolygon(image, Box(at(-half * 0.96f, stripeY + look.bodySize.y * 0.12f), at(half * 0.9f, stripeY)),
                look.stripeColor);

    if (look.spoilerHeight > 0.0f) {
        const float wingY = deck + look.spoilerHeight;
        // The strut goes first and the wing is laid over its upper end.
        FillPolygon(image, Box(at(-half * 0.9f, wingY), at(-half * 0.84f, deck)), Darker(look.bodyColor));
        FillPolygon(image, Box(at(-half * 1.02f, wingY + 0.08f), at(-half * 0.72f, wingY)), look.bodyColor);
    }

    // The wheels come last because they overlap the body's lower edge. Each is three discs, the
    // tyre colour returning as the hub.
    for (const float z : {car.wheelBase * 0.5f, -car.wheelBase * 0.5f}) {
        const glm::vec2 hub = at(z, car.wheelRadius);
        FillEllipse(image, hub, glm::vec2(car.wheelRadius * scale), look.wheelColor);
        FillEllipse(image, hub, glm::vec2(car.wheelRadius * 0.55f * scale), look.rimColor);
        FillEllipse(image, hub, glm::vec2(car.wheelRadius * 0.15f * scale), look.wheelColor);
    }

    engine::Bitmap result = std::move(image);
    // Runs once for a factor of 2 and twice for 4. The factor must be a power of two: 3 would also
    // halve twice and return too small an image.
    for (int i = 1; i < kSupersample; i *= 2) result = result.HalfSize();
    return result;
}

// Paints afresh on every call, so a caller that shows the same car repeatedly should keep the
// texture. Clamping stops linear filtering from mixing in the opposite edge.
std::shared_ptr<engine::Texture> CarPortrait::Texture(const CarSettings& car, glm::ivec2 size) {
    return std::make_shared<engine::Texture>(Paint(car, size), engine::TextureWrap::Clamp,
                                             engine::TextureFilter::Linear);
}

}  // namespace game

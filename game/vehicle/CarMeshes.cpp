/*
 * Turns a car's settings into three merged meshes and five materials, and keeps one such set per
 * distinct look in the world. A request packs the relevant settings into a key and searches the
 * world's list; only a miss leads to building. The builder derives one frame of measures that body
 * and cabin both read, so that windscreen, deck and lamps line up. The solids are extruded side
 * profiles, boxes and cylinders, each tagged with a submesh index before the merge. Paint and
 * stripe materials stay outside the cache and are made anew on every call.
 */
#include "game/vehicle/CarMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace game {
namespace {

using engine::Mesh;
using engine::MeshFactory;
using engine::MeshPart;
using engine::MeshVertex;

constexpr float kTyreWidth = 0.26f;
constexpr int kTyreSegments = 16;
constexpr int kRimSegments = 12;
constexpr int kSpokes = 5;
constexpr float kPaintGloss = 0.55f;
constexpr float kPaintOutline = 0.02f;
constexpr float kGlassGloss = 0.9f;
constexpr float kGlassOutline = 0.015f;
// The shell stands this far inside the wheels' inner faces' reach so the tyres stand proud
// of the sides under their arches.
constexpr float kShellInset = 0.06f;
constexpr float kArchGap = 0.05f;
constexpr float kArchHeight = 0.13f;
constexpr float kRoofThickness = 0.05f;
constexpr engine::Color kTailGlow{1.0f, 0.12f, 0.06f, 1.0f};
constexpr engine::Color kHeadGlow{1.0f, 0.95f, 0.8f, 1.0f};

// The values are the submesh order the header describes, so reordering them would put materials on
// the wrong parts.
enum SubMesh { kPaint = 0, kStripe = 1, kTrim = 2 };
enum CabinSubMesh { kGlass = 0, kTailLamp = 1, kHeadLamp = 2 };
enum WheelSubMesh { kRubber = 0, kRim = 1 };

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// A side profile (z, y) pushed out along x into a flat-shaded solid, narrowing linearly
// from `bottomHalfWidth` at the profile's lowest point to `topHalfWidth` at its highest.
// The profile must be star-shaped about its centroid, in either winding.
std::shared_ptr<Mesh> Prism(const std::vector<glm::vec2>& profile, float bottomHalfWidth, float topHalfWidth) {
    float low = profile[0].y;
    float high = profile[0].y;
    glm::vec2 centre{0.0f};
    for (const glm::vec2& p : profile) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        centre += p;
    }
    // This is the average of the points, not the centre of the area. The side fans start from it
    // and the band's outward test measures from it.
    centre /= static_cast<float>(profile.size());
    // Keeps a profile without height from dividing by zero.
    const float span = std::max(high - low, 1e-4f);
    // With the default car the shell goes from 0.74 at y -0.325 to 0.69 at y 0.375, so at y 0 it
    // is 0.74 - 0.05 * 0.325 / 0.70, about 0.717.
    auto halfWidth = [&](float y) { return bottomHalfWidth + (topHalfWidth - bottomHalfWidth) * (y - low) / span; };

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Every face adds its own copies of its corners, because a shared corner could not carry a
    // different flat normal for each face. The texture coordinates are the car's z and y.
    auto vertex = [&](const glm::vec3& p, const glm::vec3& n) {
        vertices.push_back({p, n, {p.z, p.y}});
        return static_cast<uint32_t>(vertices.size() - 1);
    };
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing) {
        // Only the sign of this cross product matters: if it points away from the wanted side, two
        // corners are swapped. That is why a profile may run in either direction.
        const glm::vec3 n =
            glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    const size_t count = profile.size();
    // The two sides: planar because the width changes linearly with height.
    const float slope = (topHalfWidth - bottomHalfWidth) / span;
    for (const float side : {-1.0f, 1.0f}) {
        // The side is the surface x = halfWidth(y), so its normal leans by minus the slope: a
        // shape that narrows upwards has a negative slope and a normal tilted slightly up.
        const glm::vec3 n = glm::normalize(glm::vec3{side, -slope, 0.0f});
        const uint32_t mid = vertex({side * halfWidth(centre.y), centre.y, centre.x}, n);
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const glm::vec2& p : profile) vertex({side * halfWidth(p.y), p.y, p.x}, n);
        for (size_t i = 0; i < count; ++i) {
            triangle(mid, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % count), n);
        }
    }
    // The band around the profile, one flat face per edge.
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 a = profile[i];
        const glm::vec2 b = profile[(i + 1) % count];
        const glm::vec2 edgeMid = (a + b) * 0.5f;
        const glm::vec3 out{0.0f, edgeMid.y - centre.y, edgeMid.x - centre.x};
        const glm::vec3 pa{halfWidth(a.y), a.y, a.x};
        const glm::vec3 pb{halfWidth(b.y), b.y, b.x};
        const glm::vec3 qa{-pa.x, pa.y, pa.z};
        const glm::vec3 qb{-pb.x, pb.y, pb.z};
        // The quad's two edges along x are parallel, so it is flat and one normal serves it.
        // Neighbouring points must differ and the width at a must not be zero, or the cross
        // product vanishes and cannot be normalised.
        glm::vec3 n = glm::cross(pb - pa, qa - pa);
        if (glm::dot(n, out) < 0.0f) n = -n;
        n = glm::normalize(n);
        const uint32_t v0 = vertex(pa, n), v1 = vertex(pb, n), v2 = vertex(qb, n), v3 = vertex(qa, n);
        triangle(v0, v1, v2, n);
        triangle(v0, v2, v3, n);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Measures in metres in the body's space, whose origin is the body's centre. noseTop, deckTop and
// archY are y positions and windscreenZ is a z position, not sizes.
struct Frame {
    float halfLength, halfHeight, shellHalfWidth, noseTop, deckTop, windscreenZ, archY;
};

Frame FrameOf(const CarSettings& car, float hubAtRest) {
    const CarLook& look = car.look;
    Frame f{};
    f.halfLength = look.bodySize.z * 0.5f;
    f.halfHeight = look.bodySize.y * 0.5f;
    // The default car gives min(0.95, 0.80) - 0.06 = 0.74, while the tyres reach out to 0.80 +
    // 0.13 = 0.93.
    f.shellHalfWidth = std::min(look.bodySize.x * 0.5f, car.trackWidth * 0.5f) - kShellInset;
    // A share of the full body height is taken off the top: 0.325 - 0.65 * 0.3 = 0.13 by default.
    f.noseTop = f.halfHeight - look.bodySize.y * look.noseDrop;
    f.deckTop = f.halfHeight + look.tailRise;
    // The front foot of the cabin's profile uses the same 0.25, so the bonnet ends where the glass
    // begins: -0.3 + 1.0 + 0.25 = 0.95. Change both together.
    f.windscreenZ = look.cabinOffsetZ + look.cabinSize.z * 0.5f + 0.25f;
    f.archY = hubAtRest + car.wheelRadius + kArchGap;
    return f;
}

std::shared_ptr<Mesh> BuildBody(const CarSettings& car, const Frame& f) {
    const CarLook& look = car.look;
    const float l = f.halfLength;
    const float h = f.halfHeight;
    // Low nose, bonnet rising to the windscreen, the deck still climbing to the tail.
    const std::vector<glm::vec2> shellProfile{
        {l, -h + 0.14f},         {l - 0.06f, f.noseTop}, {f.windscreenZ, h}, {-l + 0.16f, f.deckTop},
        {-l, f.deckTop - 0.07f}, {-l, -h + 0.12f},       {-l + 0.22f, -h},   {l - 0.28f, -h},
    };
    // The 0.05 taper appears again in stripeHalfWidth, which has to follow it.
    const auto shell = Prism(shellProfile, f.shellHalfWidth, f.shellHalfWidth - 0.05f);

    // Flared arches: a trapezoid over each axle spanning the tyres.
    const float archHalfWidth = car.trackWidth * 0.5f + kTyreWidth * 0.5f + 0.03f;
    const float r = car.wheelRadius;
    const std::vector<glm::vec2> archProfile{
        {r + 0.2f, -kArchHeight * 0.5f},
        {r - 0.05f, kArchHeight * 0.5f},
        {-r + 0.05f, kArchHeight * 0.5f},
        {-r - 0.2f, -kArchHeight * 0.5f},
    };
    // One solid spans the whole car, so a single mesh placed at each axle covers both of its
    // wheels. Its lower edge reaches 3 cm past the tyres' outer faces.
    const auto arch = Prism(archProfile, archHalfWidth, archHalfWidth - 0.04f);

    const float stripeLength = look.bodySize.z * 0.62f;
    const auto sideStripe = MeshFactory::Box({0.02f, 0.07f, stripeLength});
    // Its top face lies exactly at deckTop. The deck falls away towards the windscreen, so the
    // band shows above the paint, by about 5 mm at its middle with the default look.
    const auto deckBand = MeshFactory::Box({f.shellHalfWidth * 2.0f - 0.2f, 0.02f, 0.5f});
    const auto valance = MeshFactory::Box({f.shellHalfWidth * 1.6f, 0.12f, 0.08f});

    // Along the flank, halfway up to the nose line.
    const float stripeY = (f.noseTop - h) * 0.5f + 0.05f;
    // Repeats Prism's width formula at the stripe's height to find the shell's side, then adds 5
    // mm. At the default stripeY of -0.0475 that is 0.74 - 0.0198 + 0.005, about 0.725, and the 2
    // cm thick box stays partly sunk in the side.
    const float stripeHalfWidth = f.shellHalfWidth - 0.05f * (stripeY + h) / (f.deckTop + h) + 0.005f;
    std::vector<MeshPart> parts{
        {shell.get(), glm::mat4(1.0f), kPaint},
        {arch.get(), At({0.0f, f.archY, car.wheelBase * 0.5f}), kPaint},
        {arch.get(), At({0.0f, f.archY, -car.wheelBase * 0.5f}), kPaint},
        {sideStripe.get(), At({stripeHalfWidth, stripeY, -0.1f}), kStripe},
        {sideStripe.get(), At({-stripeHalfWidth, stripeY, -0.1f}), kStripe},
        {deckBand.get(), At({0.0f, f.deckTop - 0.01f, -l + 0.45f}), kStripe},
        {valance.get(), At({0.0f, -h + 0.12f, -l - 0.02f}), kTrim},
    };
    // A painted roof over the glasshouse, so the glass reads as windows rather than a block.
    const float cabinHalfLength = look.cabinSize.z * 0.5f;
    // The 0.4, the 0.3 and the 0.24 below are those of the cabin profile's top edge in BuildCabin;
    // the roof slides off the glass if only one place changes.
    const float roofFront = cabinHalfLength - 0.4f;
    const float roofBack = -cabinHalfLength + 0.3f;
    const float roofHalfWidth = std::min(look.cabinSize.x * 0.5f, f.shellHalfWidth - 0.04f) - 0.24f;
    const auto roof = MeshFactory::Box({roofHalfWidth * 2.0f + 0.04f, kRoofThickness, roofFront - roofBack + 0.06f});
    // The glass ends at h + cabinSize.y; the last centimetre sinks the roof into it so that no gap
    // or coincident face shows.
    const float roofY = h + look.cabinSize.y + kRoofThickness * 0.5f - 0.01f;
    parts.push_back({roof.get(), At({0.0f, roofY, look.cabinOffsetZ + (roofFront + roofBack) * 0.5f}), kPaint});
    // Declared outside the branch because the parts keep raw pointers: every mesh must stay alive
    // until Merge has read it.
    std::shared_ptr<Mesh> wing;
    std::shared_ptr<Mesh> strut;
    if (look.spoilerHeight > 0.0f) {
        wing = MeshFactory::Box({f.shellHalfWidth * 2.0f + 0.06f, 0.05f, 0.36f});
        // The extra 4 cm goes below the deck. For a height of 0.30 the strut runs from deckTop -
        // 0.04 to deckTop + 0.30, the middle of the wing's thickness.
        strut = MeshFactory::Box({0.06f, look.spoilerHeight + 0.04f, 0.14f});
        const float z = -l + 0.24f;
        parts.push_back({wing.get(), At({0.0f, f.deckTop + look.spoilerHeight, z}), kTrim});
        for (const float side : {-1.0f, 1.0f}) {
            parts.push_back({strut.get(),
                             At({side * (f.shellHalfWidth - 0.25f), f.deckTop + look.spoilerHeight * 0.5f - 0.02f, z}),
                             kTrim});
        }
    }
    return MeshFactory::Merge(parts);
}

std::shared_ptr<Mesh> BuildCabin(const CarSettings& car, const Frame& f) {
    const CarLook& look = car.look;
    // The cabin's centre in the body's space: its box stands on top of the body's. Lamps and panel
    // are placed in body space and have this subtracted, so the mesh only fits if the cabin object
    // sits at this point.
    const glm::vec3 origin{0.0f, (look.bodySize.y + look.cabinSize.y) * 0.5f, look.cabinOffsetZ};
    const float halfLength = look.cabinSize.z * 0.5f;
    const float top = look.cabinSize.y * 0.5f;
    // Sunk into the body far enough to meet the deck where it rises towards the tail.
    const float bottom = -top - 0.04f - look.tailRise;
    // Raked windscreen, shorter roof, sloping rear glass.
    const std::vector<glm::vec2> profile{
        {halfLength + 0.25f, bottom},
        {halfLength - 0.4f, top},
        {-halfLength + 0.3f, top},
        {-halfLength - 0.1f, bottom},
    };
    // Never wider than the shell less 4 cm, so a wide cabin cannot overhang the body's sides.
    const float halfWidth = std::min(look.cabinSize.x * 0.5f, f.shellHalfWidth - 0.04f);
    const auto glasshouse = Prism(profile, halfWidth, halfWidth - 0.24f);

    const auto tail = MeshFactory::Box({0.38f, 0.11f, 0.05f});
    // A dark band across the tail so the lamps read on any paint, red included.
    const auto tailPanel = MeshFactory::Box({f.shellHalfWidth * 2.0f - 0.12f, 0.17f, 0.03f});
    const auto head = MeshFactory::Box({0.30f, 0.07f, 0.06f});
    const float tailX = f.shellHalfWidth - 0.24f;
    const float headX = f.shellHalfWidth - 0.22f;
    const float tailY = f.deckTop - 0.15f;
    const float headY = f.noseTop - 0.06f;
    // The tail is layered so that no faces coincide: by default the shell ends at z -2.200, the
    // panel's rear face is at -2.220 and the lamps' at -2.245.
    std::vector<MeshPart> parts{
        {glasshouse.get(), glm::mat4(1.0f), kGlass},
        {tailPanel.get(), At(glm::vec3{0.0f, tailY, -f.halfLength - 0.005f} - origin), kGlass},
    };
    for (const float side : {-1.0f, 1.0f}) {
        parts.push_back({tail.get(), At(glm::vec3{side * tailX, tailY, -f.halfLength - 0.02f} - origin), kTailLamp});
        parts.push_back({head.get(), At(glm::vec3{side * headX, headY, f.halfLength - 0.03f} - origin), kHeadLamp});
    }
    return MeshFactory::Merge(parts);
}

// Each part with a smaller radius is slightly wider than the one around it, so it stands proud on
// both faces: tyre 0.26, lip 0.27, well 0.28, hub 0.30. The well hides the middle of the lip and
// leaves a bright ring between 0.56 and 0.66 of the radius.
std::shared_ptr<Mesh> BuildWheel(const CarSettings& car) {
    const float r = car.wheelRadius;
    const auto tyre = MeshFactory::Cylinder(r, kTyreWidth, kTyreSegments, MeshFactory::Axis::X);
    const auto lip = MeshFactory::Cylinder(r * 0.66f, kTyreWidth + 0.01f, kRimSegments, MeshFactory::Axis::X);
    const auto well = MeshFactory::Cylinder(r * 0.56f, kTyreWidth + 0.02f, kRimSegments, MeshFactory::Axis::X);
    const auto hub = MeshFactory::Cylinder(r * 0.14f, kTyreWidth + 0.04f, 8, MeshFactory::Axis::X);
    const auto spoke = MeshFactory::Box({kTyreWidth + 0.03f, r * 0.56f, r * 0.1f});
    std::vector<MeshPart> parts{
        {tyre.get(), glm::mat4(1.0f), kRubber},
        {well.get(), glm::mat4(1.0f), kRubber},
        {lip.get(), glm::mat4(1.0f), kRim},
        {hub.get(), glm::mat4(1.0f), kRim},
    };
    for (int i = 0; i < kSpokes; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSpokes;
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), angle, {1.0f, 0.0f, 0.0f});
        // The spoke is first moved out by half its length, then turned about the axle, so it runs
        // from the centre to the well's edge. Five spokes stand 72 degrees apart.
        parts.push_back({spoke.get(), turn * At({0.0f, r * 0.28f, 0.0f}), kRim});
    }
    return MeshFactory::Merge(parts);
}

// A gloss or outline of zero is not written at all, which leaves the material's own value in
// place.
std::shared_ptr<engine::Material> Lit(const engine::Color& c, float gloss, float outline) {
    auto m = engine::Material::Create(engine::ShaderKind::Lit, c);
    if (gloss > 0.0f) m->SetFloat(engine::Material::kGlossiness, gloss);
    if (outline > 0.0f) m->SetFloat(engine::Material::kOutline, outline);
    return m;
}

// The base colour is 40 % of the glow and the emission carries all of it, so the lamp keeps its
// hue without light falling on it.
std::shared_ptr<engine::Material> Lamp(const engine::Color& glow) {
    auto m = Lit({glow.r * 0.4f, glow.g * 0.4f, glow.b * 0.4f, 1.0f}, 0.0f, 0.0f);
    m->SetColor(engine::Material::kEmissionColor, glow);
    return m;
}

// Everything the drawn shapes depend on; two cars with equal keys share their meshes.
using Key = std::array<float, 23>;

// Body and stripe colours are left out because Paint and Stripe make those materials per call;
// glass, wheel and rim colours are in because the cached materials use them. A new setting read by
// the builders must be added here, and the array's size raised, or differing cars would share one
// set.
Key KeyOf(const CarSettings& car, float hubAtRest) {
    const CarLook& l = car.look;
    return {l.bodySize.x,   l.bodySize.y,    l.bodySize.z,   l.cabinSize.x,  l.cabinSize.y,   l.cabinSize.z,
            l.cabinOffsetZ, l.cabinColor.r,  l.cabinColor.g, l.cabinColor.b, l.wheelColor.r,  l.wheelColor.g,
            l.wheelColor.b, l.rimColor.r,    l.rimColor.g,   l.rimColor.b,   l.spoilerHeight, l.noseDrop,
            l.tailRise,     car.wheelRadius, car.wheelBase,  car.trackWidth, hubAtRest};
}

}  // namespace

CarMeshes CarMeshes::Make(const CarSettings& car, float hubAtRest) {
    const Frame frame = FrameOf(car, hubAtRest);
    CarMeshes m;
    m.body = BuildBody(car, frame);
    m.cabin = BuildCabin(car, frame);
    m.wheel = BuildWheel(car);
    m.glass = Lit(car.look.cabinColor, kGlassGloss, kGlassOutline);
    m.tailLamp = Lamp(kTailGlow);
    m.headLamp = Lamp(kHeadGlow);
    m.rubber = Lit(car.look.wheelColor, 0.0f, 0.0f);
    m.rim = Lit(car.look.rimColor, 0.7f, 0.0f);
    return m;
}

namespace {

// The looks one world has built; kept by the world so every load of the race scene shares them.
struct CarMeshCache {
    // A handful of looks per world; a list searched in order is plenty. Entries never move
    // out (unique_ptr), so the references handed out stay valid.
    std::vector<std::pair<Key, std::unique_ptr<CarMeshes>>> entries;
};

}  // namespace

// The returned reference points into the world's cache, so it must not be used after that cache is
// gone.
const CarMeshes& CarMeshes::For(engine::World& world, const CarSettings& car, float hubAtRest) {
    auto& cache = world.FindOrEmplace<CarMeshCache>().entries;
    const Key key = KeyOf(car, hubAtRest);
    for (const auto& [k, meshes] : cache) {
        // Compares bits, so the match is exact: a hub height that differs in its last digit, or
        // -0.0 against 0.0, builds another set.
        if (std::memcmp(k.data(), key.data(), sizeof(Key)) == 0) return *meshes;
    }
    cache.emplace_back(key, std::make_unique<CarMeshes>(Make(car, hubAtRest)));
    return *cache.back().second;
}

std::shared_ptr<engine::Material> CarMeshes::Paint(const CarLook& look) {
    return Lit(look.bodyColor, kPaintGloss, kPaintOutline);
}

std::shared_ptr<engine::Material> CarMeshes::Stripe(const CarLook& look) { return Lit(look.stripeColor, 0.4f, 0.0f); }

}  // namespace game

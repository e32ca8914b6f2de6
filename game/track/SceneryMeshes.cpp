/*
 * Makes the trackside props as lists of pieces, each a mesh with a paint and a place. Pieces is
 * the way in: it looks up a kind and variant in its cache and calls Build on a miss, and Build
 * assembles the prop from factory shapes, the Cone made here or the Grandstand helper. A piece
 * names a paint and not a colour, so the geometry does not depend on the stage. Props that stand
 * on the ground have it at y = 0.
 */
#include "game/track/SceneryMeshes.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace game {
namespace {

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }
glm::mat4 At(float x, float y, float z, const glm::vec3& scale) { return glm::scale(At(x, y, z), scale); }

// Spectators' colours and places come from this, so every stand looks the same each run.
uint32_t NextHash(uint32_t& state) {
    // The state steps by a multiply and add that wraps at 32 bits. The low bits of such a sequence
    // repeat after short runs, so the shifts and the multiply below mix higher bits into them;
    // Grandstand reads its choices from the low bits up.
    state = state * 1664525u + 1013904223u;
    uint32_t h = state;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

std::vector<PropPiece> Grandstand() {
    constexpr float kLength = SceneryMeshes::kGrandstandLength;
    constexpr int kTiers = 6;
    constexpr float kTierDepth = 1.5f;
    constexpr float kFirstTierHeight = 0.9f;
    constexpr float kRise = 0.75f;
    std::vector<PropPiece> pieces;
    for (int k = 0; k < kTiers; ++k) {
        // Tiers are solid boxes from the ground up, so no gap shows under a row. Their tops climb
        // from 0.9 m at the front, x = 0, to 4.65 m at the sixth.
        const float top = kFirstTierHeight + kRise * static_cast<float>(k);
        pieces.push_back({engine::MeshFactory::Box({kTierDepth, top, kLength}),
                          k % 2 == 0 ? PropPaint::SeatsA : PropPaint::SeatsB,
                          At(kTierDepth * (static_cast<float>(k) + 0.5f), top * 0.5f, 0.0f)});
    }
    const float back = kTierDepth * kTiers + 0.2f;
    pieces.push_back({engine::MeshFactory::Box({0.4f, 6.6f, kLength}), PropPaint::Stand, At(back, 3.3f, 0.0f)});
    for (const float side : {-1.0f, 1.0f}) {
        pieces.push_back({engine::MeshFactory::Box({back + 0.2f, 5.2f, 0.4f}), PropPaint::Stand,
                          At(back * 0.5f, 2.6f, side * (kLength * 0.5f + 0.2f))});
    }
    const auto pillar = engine::MeshFactory::Box({0.35f, 7.6f, 0.35f});
    // The extra centimetre keeps float rounding from dropping a last pillar that falls on the far
    // end.
    for (float z = -kLength * 0.5f; z <= kLength * 0.5f + 0.01f; z += 8.0f) {
        pieces.push_back({pillar, PropPaint::Stand, At(back, 3.8f, z)});
    }
    // The roof leans out over the front rows and ends in a fascia in the stage's colour.
    pieces.push_back({engine::MeshFactory::Box({back + 1.6f, 0.3f, kLength + 2.0f}), PropPaint::Roof,
                      At(back * 0.5f - 0.6f, 7.7f, 0.0f)});
    pieces.push_back(
        {engine::MeshFactory::Box({0.25f, 0.9f, kLength + 2.0f}), PropPaint::Accent, At(-1.5f, 7.4f, 0.0f)});

    const auto fan = engine::MeshFactory::Box({0.46f, 0.72f, 0.42f});
    const auto head = engine::MeshFactory::Box({0.3f, 0.3f, 0.3f});
    constexpr PropPaint kShirts[] = {PropPaint::Crowd0, PropPaint::Crowd1, PropPaint::Crowd2, PropPaint::Crowd3};
    uint32_t state = 0x5EA75u;
    for (int k = 0; k < kTiers; ++k) {
        const float top = kFirstTierHeight + kRise * static_cast<float>(k);
        for (float z = -kLength * 0.5f + 0.6f; z < kLength * 0.5f - 0.5f; z += 0.85f) {
            // One value is drawn per seat, empty ones included, so a change to the loops
            // reshuffles the crowd. Separate bits drive the choices: 100 of the 256 low-byte
            // values leave the seat empty, the next ones shift the fan back by up to 0.25 m and
            // lift it by up to 0.175 m.
            const uint32_t h = NextHash(state);
            if ((h & 0xFFu) < 100) continue;  // empty seats
            const float x = kTierDepth * (static_cast<float>(k) + 0.55f) + static_cast<float>((h >> 8) & 0xFu) / 60.0f;
            const float lift = static_cast<float>((h >> 12) & 0x7u) / 40.0f;  // some stand, some sit
            pieces.push_back({fan, kShirts[(h >> 16) % 4], At(x, top + 0.36f + lift, z)});
            // The body is 0.72 m tall, so a 0.3 m head centred at 0.87 rests exactly on it.
            pieces.push_back({head, PropPaint::Bark, At(x, top + 0.87f + lift, z)});
        }
    }
    return pieces;
}

}  // namespace

// The base lies at y = 0 and the tip at `height`. Radius and height must be above zero, as both
// are divided by, and it takes at least three sides to enclose a volume.
std::shared_ptr<engine::Mesh> SceneryMeshes::Cone(float radius, float height, int sides) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& facing) {
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        // `facing` need only point roughly outwards: a normal against it means the corners ran the
        // other way round, so two are swapped and callers need not mind their order. Triangles
        // share no vertices, which keeps the facets flat.
        if (glm::dot(n, facing) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c}) vertices.push_back({p, n, {p.x / radius * 0.5f + 0.5f, p.y / height}});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    };
    const glm::vec3 tip{0.0f, height, 0.0f};
    const glm::vec3 centre{0.0f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(sides) * 2.0f * std::numbers::pi_v<float>;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(sides) * 2.0f * std::numbers::pi_v<float>;
        const glm::vec3 p0{std::cos(a0) * radius, 0.0f, std::sin(a0) * radius};
        const glm::vec3 p1{std::cos(a1) * radius, 0.0f, std::sin(a1) * radius};
        triangle(p0, p1, tip, (p0 + p1) * 0.5f + glm::vec3(0.0f, radius * radius / height * 0.5f, 0.0f));
        triangle(centre, p1, p0, {0.0f, -1.0f, 0.0f});
    }
    return std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices));
}

// The variant is part of the key even for kinds that ignore it, so those get a separate, equal
// entry per variant asked for.
const std::vector<PropPiece>& SceneryMeshes::Pieces(PropKind kind, int variant) {
    const auto key = std::make_pair(kind, variant);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, Build(kind, variant)).first;
    return it->second;
}

std::vector<PropPiece> SceneryMeshes::Build(PropKind kind, int variant) const {
    // Variants other than 1 give the plain leaves; kinds without leaves ignore the variant.
    const PropPaint leaves = variant == 1 ? PropPaint::LeavesAlt : PropPaint::Leaves;
    switch (kind) {
        case PropKind::RoundTree:
            return {
                {engine::MeshFactory::Cylinder(0.24f, 2.4f, 6), PropPaint::Bark, At(0.0f, 1.2f, 0.0f)},
                {engine::MeshFactory::LowPolySphere(1.8f, 1), leaves, At(0.0f, 3.5f, 0.0f, {1.0f, 1.1f, 1.0f})},
                {engine::MeshFactory::LowPolySphere(1.2f, 1), leaves, At(0.9f, 2.8f, 0.5f)},
            };
        // Cones are placed by their base: they span 1.0 to 3.8, 2.5 to 4.9 and 3.8 to 5.8 m, and
        // the overlaps close the crown.
        case PropKind::PineTree:
            return {
                {engine::MeshFactory::Cylinder(0.2f, 1.4f, 6), PropPaint::Bark, At(0.0f, 0.7f, 0.0f)},
                {Cone(1.9f, 2.8f, 7), leaves, At(0.0f, 1.0f, 0.0f)},
                {Cone(1.5f, 2.4f, 7), leaves, At(0.0f, 2.5f, 0.0f)},
                {Cone(1.05f, 2.0f, 7), leaves, At(0.0f, 3.8f, 0.0f)},
            };
        case PropKind::Bush:
            return {{engine::MeshFactory::LowPolySphere(0.9f, 0), leaves, At(0.0f, 0.3f, 0.0f, {1.25f, 0.75f, 1.0f})}};
        // The arm reaches from the pole to x = 3.4, so the placement has to turn +x towards the
        // side the lamp should hang over.
        case PropKind::LightPole:
            return {
                {engine::MeshFactory::Box({0.55f, 0.5f, 0.55f}), PropPaint::Pole, At(0.0f, 0.25f, 0.0f)},
                {engine::MeshFactory::Cylinder(0.13f, 9.0f, 8), PropPaint::Pole, At(0.0f, 4.5f, 0.0f)},
                {engine::MeshFactory::Box({3.4f, 0.14f, 0.14f}), PropPaint::Pole, At(1.7f, 8.9f, 0.0f)},
                {engine::MeshFactory::Box({1.0f, 0.22f, 0.5f}), PropPaint::Lamp, At(3.3f, 8.78f, 0.0f)},
            };
        case PropKind::Hill:
            return {{engine::MeshFactory::LowPolySphere(1.0f, 1), PropPaint::Hills, At(0.0f, -0.25f, 0.0f)}};
        case PropKind::Billboard:
            return {
                {engine::MeshFactory::Box({0.22f, 3.0f, 0.22f}), PropPaint::Pole, At(-2.3f, 1.5f, 0.1f)},
                {engine::MeshFactory::Box({0.22f, 3.0f, 0.22f}), PropPaint::Pole, At(2.3f, 1.5f, 0.1f)},
                {engine::MeshFactory::Box({6.3f, 2.7f, 0.16f}), PropPaint::Accent, At(0.0f, 4.0f, 0.06f)},
                {engine::MeshFactory::Quad({6.0f, 2.4f}), PropPaint::BillboardFace, At(0.0f, 4.0f, -0.03f)},
            };
        case PropKind::Grandstand: return Grandstand();
        case PropKind::Cloud:
            return {
                {engine::MeshFactory::LowPolySphere(1.0f, 1), PropPaint::Cloud,
                 At(0.0f, 0.0f, 0.0f, {1.0f, 0.55f, 0.8f})},
                {engine::MeshFactory::LowPolySphere(0.7f, 1), PropPaint::Cloud,
                 At(0.8f, 0.1f, 0.2f, {1.0f, 0.7f, 0.9f})},
                {engine::MeshFactory::LowPolySphere(0.6f, 1), PropPaint::Cloud,
                 At(-0.85f, -0.05f, -0.1f, {1.0f, 0.65f, 0.9f})},
            };
    }
    // A kind without a case above gives an empty list, which Pieces caches like the others.
    return {};
}

}  // namespace game

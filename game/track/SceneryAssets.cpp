/*
 * Holds the materials, textures and merged meshes that the scenery of one world shares, making
 * many of them on first request and keeping them for later ones. Of finds the instance among the
 * world's assets or installs it; the constructor creates the materials and paints theme 0.
 * PaintTheme recolours those same material objects, so meshes already merged with them change
 * their look without a rebuild. Strip and SegmentProps merge geometry per stretch and cache the
 * result under a key.
 */
#include "game/track/SceneryAssets.h"

#include <cassert>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "game/track/PropLayout.h"
#include "game/track/SceneryThemes.h"
#include "game/track/SignPainter.h"

namespace game {
namespace {

constexpr const char* kAssetName = "game/SceneryAssets";

std::shared_ptr<engine::Material> Lit(const engine::Color& c = engine::Color::white) {
    return engine::Material::Create(engine::ShaderKind::Lit, c);
}

// Spectators keep their shirts whatever the stage.
constexpr unsigned kCrowdShirts[] = {0xF44336, 0x2196F3, 0xFFEB3B, 0xFAFAFA};

// Applied to a point from right to left: scaled along the prop's own axes, then turned about the
// vertical, then moved. A stretched cloud therefore keeps its proportions whichever way it is
// turned.
glm::mat4 Placement(const glm::vec3& position, float yawDegrees, const glm::vec3& scale) {
    return glm::scale(
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::EulerDegrees({0.0f, yawDegrees, 0.0f})),
        scale);
}

}  // namespace

SceneryAssets& SceneryAssets::Of(engine::World& world) {
    if (std::shared_ptr<SceneryAssets> assets = world.Assets().Load<SceneryAssets>(kAssetName)) return *assets;
    // In a world without a renderer the instance is made without painted pictures, so Picture and
    // RoadTexture give null there while the materials and meshes still work.
    return Install(world, world.GetSubsystem<engine::Renderer>() != nullptr);
}

SceneryAssets& SceneryAssets::Install(engine::World& world, bool paintPictures) {
    auto assets = std::make_shared<SceneryAssets>(paintPictures);
    world.Assets().Add(kAssetName, assets);
    return *assets;
}

std::shared_ptr<engine::Texture> SceneryAssets::Picture(
    const std::function<std::shared_ptr<engine::Texture>()>& paint) const {
    // The paint function is not even called when pictures are off, so its cost is saved as well.
    if (!paintPictures_) return nullptr;
    std::shared_ptr<engine::Texture> picture = paint();
    // Painted once and only drawn.
    if (picture) picture->ReleaseAfterUpload();
    return picture;
}

SceneryAssets::SceneryAssets(bool paintPictures)
    : paintPictures_(paintPictures),
      road_(Lit()),
      kerb_(Lit()),
      ground_(Lit()),
      checkers_(Lit()),
      linePaint_(Lit({0.97f, 0.97f, 0.95f, 1.0f})),
      roadTextures_(SceneryThemes::RoadTextures().size()),
      kerbTextures_(static_cast<size_t>(SceneryThemes::Count())),
      skies_(static_cast<size_t>(SceneryThemes::Count())) {
    // Light grain only: the theme's ground colour does the rest.
    ground_->SetMainTexture(Picture([] {
        return engine::TextureFactory::Noise(128, {0.92f, 0.92f, 0.92f, 1.0f}, 0.09f, 5);
    }));
    auto checkers = engine::TextureFactory::Checkered(16, 2, engine::Color::white, {0.06f, 0.06f, 0.07f, 1.0f});
    checkers->SetFilter(engine::TextureFilter::Nearest);
    checkers_->SetMainTexture(std::move(checkers));
    // Has to come before the lines below, which reach into single slots and need a material there.
    for (auto& paint : paints_) paint = Lit();
    // Barrier walls come in 4 m precast panels; the joints show along the strip.
    engine::Bitmap panel(16, 4, engine::Color32::From(engine::Color::white));
    // One column of 16 is dark, so when the texture covers a 4 m panel the joint is 0.25 m wide.
    for (int y = 0; y < 4; ++y) panel.Set(15, y, engine::Color32::From({0.55f, 0.55f, 0.55f, 1.0f}));
    auto& barrier = paints_[static_cast<size_t>(PropPaint::Barrier)];
    barrier->SetMainTexture(std::make_shared<engine::Texture>(std::move(panel)));
    barrier->SetTextureScale(engine::Material::kMainTex, {kSegmentPanels, 1.0f});
    paints_[static_cast<size_t>(PropPaint::Pole)]->SetFloat(engine::Material::kGlossiness, 0.35f);
    // The slot is found by counting on from Crowd0, so the four crowd entries must stay adjacent
    // in PropPaint. PaintTheme leaves these slots alone, which is what keeps the shirts the same
    // on each stage.
    for (int i = 0; i < 4; ++i) {
        paints_[static_cast<size_t>(PropPaint::Crowd0) + static_cast<size_t>(i)]->SetColor(
            engine::Color::FromHex(kCrowdShirts[i]));
    }
    // White ground, dark lettering: the stage's accent colour tints the ground only.
    paints_[static_cast<size_t>(PropPaint::BillboardFace)]->SetMainTexture(Picture([] {
        return SignPainter::Board("REDLINE", {256, 104}, engine::Color::white, {0.08f, 0.08f, 0.1f, 1.0f},
                                  engine::Color::white);
    }));
    // Gives the materials usable colours before a stage is chosen. It stays last because it writes
    // to the paint slots and the kerb textures set up above.
    PaintTheme(0);
}

const std::shared_ptr<engine::Material>& SceneryAssets::Paint(PropPaint paint) const {
    assert(paint != PropPaint::Count && "PropPaint::Count is not a paint");
    return paints_[static_cast<size_t>(paint)];
}

std::shared_ptr<engine::Texture> SceneryAssets::RoadTexture(int index) {
    // An index of −1, meaning no texture chosen yet, ends here with null instead of reaching the
    // list.
    if (!paintPictures_ || index < 0 || index >= static_cast<int>(roadTextures_.size())) return nullptr;
    auto& texture = roadTextures_[static_cast<size_t>(index)];
    if (!texture) {
        texture = engine::TextureFactory::Asphalt(256, SceneryThemes::RoadTextures()[static_cast<size_t>(index)]);
        texture->ReleaseAfterUpload();
    }
    return texture;
}

std::shared_ptr<engine::Material> SceneryAssets::SkyMaterial(int themeIndex) {
    // An index outside the themes, negative ones included, throws std::out_of_range here, whereas
    // RoadTexture answers with null.
    auto& sky = skies_.at(static_cast<size_t>(themeIndex));
    if (!sky) {
        const SceneryTheme& t = SceneryThemes::Get(themeIndex);
        sky = engine::Material::Sky(t.skyTop, t.skyHorizon, t.skyBottom, t.skyExponent);
    }
    return sky;
}

void SceneryAssets::PaintTheme(int themeIndex) {
    const SceneryTheme& t = SceneryThemes::Get(themeIndex);
    road_->SetColor(t.roadTint);
    ground_->SetColor(t.ground);

    auto& kerb = kerbTextures_[static_cast<size_t>(themeIndex)];
    if (!kerb) {
        // Two texels, one per kerb colour, repeated along the strip. Nearest filtering keeps the
        // edge between blocks hard; smoothing would blend the two colours into each other.
        engine::Bitmap blocks(1, 2);
        blocks.Set(0, 0, engine::Color32::From(t.kerbA));
        blocks.Set(0, 1, engine::Color32::From(t.kerbB));
        kerb = std::make_shared<engine::Texture>(std::move(blocks), engine::TextureWrap::Repeat,
                                                 engine::TextureFilter::Nearest);
    }
    kerb_->SetMainTexture(kerb);

    // The crowd slots are absent because they do not follow the stage, and Cloud because its
    // colour is mixed separately below. A new paint that should follow the stage needs an entry
    // here.
    const std::pair<PropPaint, engine::Color> colours[] = {
        {PropPaint::Barrier, t.barrier},     {PropPaint::Rail, t.rail},
        {PropPaint::Bark, t.bark},           {PropPaint::Leaves, t.leaves},
        {PropPaint::LeavesAlt, t.leavesAlt}, {PropPaint::Pole, t.pole},
        {PropPaint::Lamp, t.lamp},           {PropPaint::Hills, t.hills},
        {PropPaint::Stand, t.stand},         {PropPaint::SeatsA, t.seatsA},
        {PropPaint::SeatsB, t.seatsB},       {PropPaint::Roof, t.roof},
        {PropPaint::Accent, t.accent},       {PropPaint::BillboardFace, t.accent},
    };
    for (const auto& [paint, colour] : colours) paints_[static_cast<size_t>(paint)]->SetColor(colour);
    // Clouds take a little of the stage's horizon so a pink sky has pinkish clouds.
    paints_[static_cast<size_t>(PropPaint::Cloud)]->SetColor(
        engine::Color::Lerp(engine::Color::white, t.skyHorizon, 0.3f));
    // Lamp heads glow a little even in full sun.
    const engine::Color glow{t.lamp.r * 0.7f, t.lamp.g * 0.7f, t.lamp.b * 0.7f, 1.0f};
    paints_[static_cast<size_t>(PropPaint::Lamp)]->SetColor(engine::Material::kEmissionColor, glow);
}

const BatchedMesh& SceneryAssets::Strip(const glm::vec3& segmentSize) {
    // Thickness is not part of the key, since the strip is flat and only width and length shape
    // it. Segments of equal size thus share one mesh.
    const auto key = std::make_pair(segmentSize.x, segmentSize.z);
    if (auto it = strips_.find(key); it != strips_.end()) return it->second;

    const float length = segmentSize.z;
    const float lanes = kLaneWidth * kLaneCount;
    // What the lanes leave of the width is split between two kerbs: if they took 14 of 16 m, each
    // kerb would be 1 m wide and centred at (14 + 1) / 2 = 7.5. When nothing is left over, no
    // kerbs are added.
    const float kerbWidth = (segmentSize.x - lanes) * 0.5f;
    MeshBatch batch;
    // Road and kerbs lie 4 mm above the segment's origin and the ground 6 cm below it, because
    // surfaces at the same height would flicker through each other. The texture repeats grow with
    // the length, so dashes keep their size on longer segments.
    batch.Add(engine::MeshFactory::Plane({lanes, length}, {1, 1}, {1.0f, length / kDashRepeat}), road_,
              glm::translate(glm::mat4(1.0f), {0.0f, 0.004f, 0.0f}));
    if (kerbWidth > 0.0f) {
        // The kerb texture holds two blocks, so one repeat has to span two block lengths.
        const auto kerb = engine::MeshFactory::Plane({kerbWidth, length}, {1, 1}, {1.0f, length / (2.0f * kKerbBlock)});
        for (const float side : {-1.0f, 1.0f}) {
            batch.Add(kerb, kerb_, glm::translate(glm::mat4(1.0f), {side * (lanes + kerbWidth) * 0.5f, 0.004f, 0.0f}));
        }
    }
    batch.Add(engine::MeshFactory::Plane({kGroundWidth, length}, {1, 1}, {kGroundWidth / 10.0f, length / 10.0f}),
              ground_, glm::translate(glm::mat4(1.0f), {0.0f, -0.06f, 0.0f}));
    return strips_.emplace(key, batch.Build()).first->second;
}

const SceneryAssets::StretchProps& SceneryAssets::SegmentProps(int segmentIndex, const glm::vec3& segmentSize,
                                                               const glm::vec3& centre) {
    // The index picks the scatter and the centre places it along the road, so both are needed to
    // tell one stretch from another.
    const auto key = std::make_pair(segmentIndex, centre.z);
    if (auto it = segmentProps_.find(key); it != segmentProps_.end()) return it->second;

    const float length = segmentSize.z;
    MeshBatch near;
    MeshBatch far;
    // Low concrete barriers just outside the kerbs, with a coloured rail along the top.
    const auto base = engine::MeshFactory::Box({kBarrierWidth, 0.35f, length});
    // The parts stack without gaps: the base fills 0 to 0.35 m, the wall 0.35 to 0.9 m, and the
    // rail's top ends at kBarrierHeight.
    const auto wall = engine::MeshFactory::Box({0.32f, 0.55f, length});
    const auto rail = engine::MeshFactory::Box({0.36f, 0.12f, length});
    for (const float side : {-1.0f, 1.0f}) {
        // Puts the barrier's inner face exactly on the road's edge, which is x = 8 from the centre
        // for a 16 m road.
        const float x = side * (segmentSize.x + kBarrierWidth) * 0.5f;
        near.Add(base, Paint(PropPaint::Barrier), glm::translate(glm::mat4(1.0f), {x, 0.175f, 0.0f}));
        near.Add(wall, Paint(PropPaint::Barrier), glm::translate(glm::mat4(1.0f), {x, 0.625f, 0.0f}));
        near.Add(rail, Paint(PropPaint::Rail), glm::translate(glm::mat4(1.0f), {x, kBarrierHeight - 0.06f, 0.0f}));
    }
    const float zStart = centre.z - length * 0.5f;
    for (const PropPlacement& p : PropLayout::ForSegment(segmentIndex, zStart, length)) {
        // Hills and clouds go into a mesh of their own, so the caller can handle the distant
        // scenery apart from the props near the road.
        MeshBatch& batch = (p.kind == PropKind::Hill || p.kind == PropKind::Cloud) ? far : near;
        // The layout answers in world coordinates while the mesh is relative to the stretch's
        // centre: a pole at z = 1.25 in the stretch centred on −5 lands at 6.25. Height is not
        // shifted.
        const glm::mat4 place = Placement(p.position - glm::vec3(centre.x, 0.0f, centre.z), p.yawDegrees, p.scale);
        for (const PropPiece& piece : meshes_.Pieces(p.kind, p.variant))
            batch.Add(piece.mesh, Paint(piece.paint), place * piece.local);
    }
    // The barriers mean near always has pieces; an empty far becomes a BatchedMesh whose mesh is
    // null.
    StretchProps built{near.Build(), far.Empty() ? BatchedMesh{} : far.Build()};
    return segmentProps_.emplace(key, std::move(built)).first->second;
}

std::shared_ptr<engine::Material> SceneryAssets::CachedMaterial(
    const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make) {
    // The key alone identifies the material, so a different make function under a known key is
    // ignored. If make returns null, the slot stays empty and the next call tries again.
    auto& material = materials_[key];
    if (!material) material = make();
    return material;
}

const BatchedMesh& SceneryAssets::CachedBatch(const std::string& key,
                                              const std::function<BatchedMesh(SceneryAssets&)>& build) {
    if (auto it = batches_.find(key); it != batches_.end()) return it->second;
    // Built before anything is stored, so the callback may use this object, even CachedBatch with
    // another key, without meeting a half-filled entry. An empty result is cached like any other.
    BatchedMesh built = build(*this);
    return batches_.emplace(key, std::move(built)).first->second;
}

}  // namespace game

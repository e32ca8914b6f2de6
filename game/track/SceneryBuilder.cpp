/*
 * Turns bare maps into a dressed strip by hanging renderers on the objects the map code passes to
 * its hooks. The helpers in the unnamed namespace assemble road paint, gantries and boards into
 * merged batches; the public methods fetch these from SceneryAssets by key, so a helper runs when
 * its key is first asked for and later maps share the result. Batches are laid out around their
 * object's origin, with the side the cars come from at negative z. ApplyStage is the separate path
 * for colour: it sets the world's sky, fog and light and repaints the shared materials.
 */
#include "game/track/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/FogMode.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/LevelManager.h"
#include "game/track/LevelScenery.h"
#include "game/track/MapDefinition.h"
#include "game/track/PropLayout.h"
#include "game/track/SceneryAssets.h"
#include "game/track/SceneryThemes.h"
#include "game/track/SignPainter.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

constexpr float kGantryHalfSpan = 9.0f;  // pillars stand just outside the barriers
constexpr float kFinishBandDepth = 3.0f;
constexpr float kPrizeBandDepth = 2.4f;
const engine::Color kInk{0.06f, 0.06f, 0.08f, 1.0f};
const engine::Color kBoardBlue = engine::Color::FromHex(0x12306B);

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

// Turns about the own origin first and moves afterwards, so an offset multiplied on the right, as
// in DistanceBoards, is measured along the turned axes.
glm::mat4 AtTurned(float x, float y, float z, float yawDegrees) {
    return At(x, y, z) * glm::mat4_cast(engine::EulerDegrees({0.0f, yawDegrees, 0.0f}));
}

// A lit material showing `paint()`'s picture where pictures are painted.
std::shared_ptr<engine::Material> Textured(const SceneryAssets& assets,
                                           const std::function<std::shared_ptr<engine::Texture>()>& paint) {
    auto m = engine::Material::Create(engine::ShaderKind::Lit);
    m->SetMainTexture(assets.Picture(paint));
    return m;
}

std::shared_ptr<engine::Material> Glowing(const engine::Color& colour, float glow) {
    auto m = engine::Material::Create(engine::ShaderKind::Lit, colour);
    m->SetColor(engine::Material::kEmissionColor, {colour.r * glow, colour.g * glow, colour.b * glow, 1.0f});
    return m;
}

engine::MeshRenderer* Draw(engine::GameObject& object, const BatchedMesh& batch, bool castShadows) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>(batch.mesh, batch.materials);
    renderer->castShadows = castShadows;
    return renderer;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          const glm::vec3& localPosition = glm::vec3(0.0f)) {
    engine::GameObject* child = parent.world().CreateObject(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}

// Lane centres across the road, as fractions of its width from its left edge.
std::array<float, SceneryAssets::kLaneCount> LaneFractions() {
    std::array<float, SceneryAssets::kLaneCount> out{};
    // Left is the lower x. The fractions keep the order of kLaneX, the player's lane first, so
    // they fall from right to left, with neighbours 3.5 m divided by the road's width apart.
    const float left = MapTemplates::kRoadCenterX - MapTemplates::kRoadWidth * 0.5f;
    for (size_t i = 0; i < out.size(); ++i) out[i] = (SceneryBuilder::kLaneX[i] - left) / MapTemplates::kRoadWidth;
    return out;
}

// Pillars at both road edges and a beam across; returns the beam's front face z.
float Gantry(MeshBatch& batch, SceneryAssets& assets, float pillarHeight, float beamHeight) {
    // The pillars stand on y = 0 and the beam's top is level with theirs. The beam is 18.7 m long,
    // which takes it to the pillars' outer faces, 9.35 m from the centre.
    const auto& accent = assets.Paint(PropPaint::Accent);
    const auto pillar = engine::MeshFactory::Box({0.7f, pillarHeight, 0.7f});
    for (const float side : {-1.0f, 1.0f})
        batch.Add(pillar, accent, At(side * kGantryHalfSpan, pillarHeight * 0.5f, 0.0f));
    const float beamDepth = 0.8f;
    batch.Add(engine::MeshFactory::Box({2.0f * kGantryHalfSpan + 0.7f, beamHeight, beamDepth}), accent,
              At(0.0f, pillarHeight - beamHeight * 0.5f, 0.0f));
    // The beam spans -0.4 to 0.4 in z. The returned -0.41 puts a banner 1 cm in front, as two
    // faces at one depth would flicker.
    return -beamDepth * 0.5f - 0.01f;
}

// x is counted from the road's centre, where DressMap places the object, so the values of kLaneX
// have to be shifted by kRoadCenterX.
BatchedMesh StartBatch(SceneryAssets& assets) {
    constexpr auto& kLaneX = SceneryBuilder::kLaneX;
    MeshBatch batch;
    const float lanes = SceneryAssets::kLaneWidth * SceneryAssets::kLaneCount;
    batch.Add(engine::MeshFactory::Plane({lanes, 0.5f}), assets.LinePaint(), At(0.0f, 0.012f, 0.0f));
    const float height = 7.6f;
    const float front = Gantry(batch, assets, height, 1.3f);
    // The key alone decides which material comes back: a sign with other text or colours needs a
    // key of its own, or it would get this one.
    auto banner = assets.CachedMaterial("sign/START", [&] {
        return Textured(assets, [] {
            return SignPainter::Board("START", {384, 56}, kInk, engine::Color::white, kInk);
        });
    });
    // One banner over each pair of lanes: the camera behind a car only ever sees its half.
    for (const float pairCentre : {0.5f * (kLaneX[0] + kLaneX[1]), 0.5f * (kLaneX[2] + kLaneX[3])}) {
        // The pairs centre on x = -1.75 and -8.75, 7 m apart, so banners of 6.4 m leave a gap of
        // 0.6 m. The 0.65 is half the beam height of 1.3 passed to Gantry and has to change with
        // it.
        batch.Add(engine::MeshFactory::Quad({6.4f, 0.95f}), banner,
                  At(pairCentre - MapTemplates::kRoadCenterX, height - 0.65f, front));
    }
    return batch.Build();
}

BatchedMesh FinishBatch(SceneryAssets& assets, int enemyCount) {
    MeshBatch batch;
    const float height = 8.2f;
    const float beam = 1.6f;
    const float front = Gantry(batch, assets, height, beam);
    auto banner = assets.CachedMaterial("sign/FINISH", [&] {
        return Textured(assets, [] { return SignPainter::CheckeredBanner("FINISH", {512, 48}, 16); });
    });
    batch.Add(engine::MeshFactory::Quad({2.0f * kGantryHalfSpan - 1.0f, 1.35f}), banner,
              At(0.0f, height - beam * 0.5f, front));

    // A timing board over each lane; it shines over the lanes that race.
    auto frame = assets.CachedMaterial("lane/frame", [] {
        return engine::Material::Create(engine::ShaderKind::Lit, {0.12f, 0.12f, 0.14f, 1.0f});
    });
    auto lit = assets.CachedMaterial("lane/lit", [] { return Glowing(engine::Color::FromHex(0x22E060), 0.6f); });
    auto dark = assets.CachedMaterial("lane/dark", [] {
        return engine::Material::Create(engine::ShaderKind::Lit, {0.2f, 0.22f, 0.24f, 1.0f});
    });
    const auto box = engine::MeshFactory::Box({2.4f, 0.8f, 0.3f});
    const auto lamp = engine::MeshFactory::Quad({2.0f, 0.45f});
    const float boardY = height - beam - 0.45f;
    for (int lane = 0; lane < SceneryAssets::kLaneCount; ++lane) {
        const float x = SceneryBuilder::kLaneX[static_cast<size_t>(lane)] - MapTemplates::kRoadCenterX;
        batch.Add(box, frame, At(x, boardY, 0.0f));
        // Lane 0 is the player's and is lit even without opponents; one opponent lights lanes 0
        // and 1. At z = -0.16 the lamp is 1 cm in front of the box, whose face is at -0.15.
        batch.Add(lamp, lane <= enemyCount ? lit : dark, At(x, boardY, -0.16f));
    }
    return batch.Build();
}

// The tiling equals the band's size in metres, one repeat per metre, so the squares keep their
// size if the width or depth changes.
BatchedMesh FinishCheckers(SceneryAssets& assets) {
    MeshBatch batch;
    // Half-metre squares: one texture repeat holds two of them each way.
    batch.Add(engine::MeshFactory::Plane({MapTemplates::kRoadWidth, kFinishBandDepth}, {1, 1},
                                         {MapTemplates::kRoadWidth, kFinishBandDepth}),
              assets.Checkers(), At(0.0f, 0.014f, 0.0f));
    return batch.Build();
}

engine::Color PrizeColour(int carpanMiktari) {
    // Cool green for x1 running to hot red for x10.
    const float t = std::clamp((static_cast<float>(carpanMiktari) - 1.0f) / 9.0f, 0.0f, 1.0f);
    // The hue falls from 0.36 to 0: x4 gives t = 1/3 and a hue of 0.24. The clamp holds numbers
    // above 10 at red, where the hue would otherwise turn negative.
    return engine::Color::FromHSV(0.36f * (1.0f - t), 0.78f, 0.92f);
}

BatchedMesh PrizeBatch(SceneryAssets& assets, int carpanMiktari) {
    const std::string text = "x" + std::to_string(carpanMiktari);
    MeshBatch batch;
    auto band = assets.CachedMaterial("prize/band" + text, [&] {
        return Textured(assets, [&] {
            const auto lanes = LaneFractions();
            return SignPainter::LaneBand(text, {512, 77}, PrizeColour(carpanMiktari), engine::Color::white,
                                         lanes.data(), static_cast<int>(lanes.size()));
        });
    });
    batch.Add(engine::MeshFactory::Plane({MapTemplates::kRoadWidth, kPrizeBandDepth}), band, At(0.0f, 0.014f, 0.0f));
    // A flag board on the left verge repeats the multiplier where the camera can read it.
    auto board = assets.CachedMaterial("prize/board" + text, [&] {
        return Textured(assets, [&] {
            return SignPainter::Board(text, {128, 76}, PrizeColour(carpanMiktari), engine::Color::white,
                                      engine::Color::white);
        });
    });
    // The parts are layered in depth: the frame's front is at z = 0.01 and the face at -0.02. The
    // pole ends at 2.6 m, hidden behind the frame, whose lower edge is at about 2.18 m.
    const float x = -kGantryHalfSpan;
    batch.Add(engine::MeshFactory::Box({0.14f, 2.6f, 0.14f}), assets.Paint(PropPaint::Pole), At(x, 1.3f, 0.1f));
    batch.Add(engine::MeshFactory::Box({1.75f, 1.05f, 0.1f}), assets.Paint(PropPaint::Accent), At(x, 2.7f, 0.06f));
    batch.Add(engine::MeshFactory::Quad({1.6f, 0.95f}), board, At(x, 2.7f, -0.02f));
    return batch.Build();
}

BatchedMesh DistanceBoards(SceneryAssets& assets, int count) {
    MeshBatch batch;
    const auto post = engine::MeshFactory::Box({0.16f, 3.0f, 0.16f});
    const auto frame = engine::MeshFactory::Box({3.1f, 1.8f, 0.12f});
    const auto face = engine::MeshFactory::Quad({2.9f, 1.6f});
    for (int j = 1; j <= count; ++j) {
        // The text uses the spacing cut to a whole number and the position below uses it in full,
        // so the two agree for whole-metre spacings. With 100 m, j = 3 reads "300m" and stands at
        // z = 300.
        const std::string text = std::to_string(static_cast<int>(PropLayout::kDistanceBoardSpacing) * j) + "m";
        auto material = assets.CachedMaterial("distance/" + text, [&] {
            return Textured(assets, [&] {
                return SignPainter::Board(text, {192, 100}, kBoardBlue, engine::Color::white, engine::Color::white);
            });
        });
        const glm::mat4 at = AtTurned(PropLayout::kDistanceBoardX, 0.0f,
                                      PropLayout::kDistanceBoardSpacing * static_cast<float>(j), -20.0f);
        for (const float side : {-1.0f, 1.0f})
            batch.Add(post, assets.Paint(PropPaint::Pole), at * At(side * 1.2f, 1.5f, 0.08f));
        batch.Add(frame, assets.Paint(PropPaint::Accent), at * At(0.0f, 3.5f, 0.05f));
        batch.Add(face, material, at * At(0.0f, 3.5f, -0.02f));
    }
    return batch.Build();
}

}  // namespace

// The hooks capture nothing and find the world through the object they are given, so one set can
// serve several maps and worlds.
MapTemplateHooks SceneryBuilder::MakeSceneryHooks() {
    MapTemplateHooks hooks;
    hooks.onRoadSegmentBuilt = [](engine::GameObject& segment, const glm::vec3& size) {
        DressRoadSegment(segment, size);
    };
    hooks.onPrizeLineBuilt = [](engine::GameObject& line, int carpanMiktari) { DressPrizeLine(line, carpanMiktari); };
    hooks.onMapBuilt = [](engine::GameObject& map, const MapDefinition& definition) { DressMap(map, definition); };
    // The finish line's look is the finish-line template, laid at start once the number of
    // opponents is known (LevelScenery).
    return hooks;
}

std::string SceneryBuilder::FinishLineTemplateName(int enemyCount) {
    if (enemyCount < 0 || enemyCount > kMaxOpponents) return {};
    return "FinishLine" + std::to_string(enemyCount);
}

void SceneryBuilder::RegisterTemplates(engine::World& world) {
    for (int n = 0; n <= kMaxOpponents; ++n) {
        const std::string name = FinishLineTemplateName(n);
        // Makes repeated calls harmless, which DressMap relies on as it registers for each map it
        // dresses.
        if (world.Assets().HasTemplate(name)) continue;
        // `n` is captured by value because the template's builder can run long after this loop has
        // ended.
        world.Assets().RegisterTemplate(name, [n](engine::World& w) { return BuildFinishLine(w, n); });
    }
}

int SceneryBuilder::BossLevelDensity(engine::World& world) {
    return Session(world).tuning.GetInt("bossLevelDensity", LevelManager::kBossLevelDensityDefault);
}

int SceneryBuilder::ApplyTheme(engine::World& world, int level) {
    const int theme = SceneryThemes::ThemeIndex(level, BossLevelDensity(world));
    ApplyStage(world, theme);
    return theme;
}

void SceneryBuilder::ApplyStage(engine::World& world, int themeIndex) {
    SceneryAssets& assets = SceneryAssets::Of(world);
    const SceneryTheme& theme = SceneryThemes::Get(themeIndex);
    engine::RenderSettings& rs = engine::RenderSettings::Of(world);
    rs.skybox = assets.SkyMaterial(themeIndex);
    rs.fog = true;
    rs.fogMode = engine::FogMode::ExponentialSquared;
    rs.fogColor = theme.fogColor;
    rs.fogDensity = theme.fogDensity;
    rs.ambientLight = theme.ambient;
    // A world may have no sun; its sky, fog and ambient light are set regardless.
    if (engine::Light* sun = engine::Light::Sun(world)) {
        sun->color = theme.sunColor;
        sun->intensity = theme.sunIntensity;
    }
    // Objects already built show the new colours without being touched, since their renderers use
    // these same shared materials.
    assets.PaintTheme(themeIndex);
}

void SceneryBuilder::DressRoadSegment(engine::GameObject& segment, const glm::vec3& size) {
    // Renderers only (the strip, its props and the far props of each stretch of road): a world
    // no one sees goes without.
    if (segment.world().Unseen()) return;
    SceneryAssets& assets = SceneryAssets::Of(segment.world());
    // The number and the props both follow from this position, so the segment must be placed
    // before it is dressed. Half a length back from the centre is the near edge, and adding
    // kRoadBehindStart counts it from where the road begins: with 50 m stretches, 0 gives 0 and 50
    // gives 1. Rounding absorbs float error, so 49.999 still gives 1 where a plain cast would give
    // 0.
    const glm::vec3 centre = segment.transform().LocalPosition();
    // Stretches are numbered from the one behind the start, as the map numbers them.
    const int index =
        static_cast<int>(std::lround((centre.z - size.z * 0.5f + MapTemplates::kRoadBehindStart) / size.z));
    Draw(Child(segment, "Strip"), assets.Strip(size), false);
    const SceneryAssets::StretchProps& props = assets.SegmentProps(index, size, centre);
    Draw(Child(segment, "Props"), props.near, true);
    if (props.far.mesh) Draw(Child(segment, "Far"), props.far, false);
}

void SceneryBuilder::DressPrizeLine(engine::GameObject& prizeLine, int carpanMiktari) {
    SceneryAssets& assets = SceneryAssets::Of(prizeLine.world());
    // Lines with the same number share one batch. The reference stays valid when more are added,
    // as std::map does not move its entries.
    const BatchedMesh& batch =
        assets.CachedBatch("prize/x" + std::to_string(carpanMiktari),
                           [carpanMiktari](SceneryAssets& a) { return PrizeBatch(a, carpanMiktari); });
    Draw(Child(prizeLine, "Paint"), batch, false);
}

void SceneryBuilder::DressMap(engine::GameObject& map, const MapDefinition& definition) {
    engine::World& world = map.world();
    SceneryAssets& assets = SceneryAssets::Of(world);
    // LevelScenery lays the finish line from one of these templates at start, so they must be
    // registered by then.
    RegisterTemplates(world);

    auto* scenery = map.AddComponent<LevelScenery>();
    scenery->textureMaterial = assets.Road();
    scenery->finishPos = definition.finishPos;

    Draw(Child(map, "StartLine", {MapTemplates::kRoadCenterX, 0.0f, kStartLineZ}),
         assets.CachedBatch("start", [](SceneryAssets& a) { return StartBatch(a); }), true);

    // Boards every 100 m up to the finish, not on it.
    const int boards = static_cast<int>(std::ceil(definition.finishPos.z / PropLayout::kDistanceBoardSpacing)) - 1;
    // With boards 100 m apart, a finish at 400 m gives ceil(4) - 1 = 3, the last one at 300 m, and
    // a finish at 402 m gives 4. At 100 m or less none are left and no object is made.
    if (boards > 0) {
        Draw(Child(map, "DistanceBoards"),
             assets.CachedBatch("distance/" + std::to_string(boards),
                                [boards](SceneryAssets& a) { return DistanceBoards(a, boards); }),
             true);
    }
}

// The gantry sits on the root and the checkers on a child because the shadow flag belongs to a
// renderer: the gantry casts shadows and the flat paint does not. Gantries are cached per opponent
// count, while one checkers batch serves them all.
engine::GameObject* SceneryBuilder::BuildFinishLine(engine::World& world, int enemyCount) {
    SceneryAssets& assets = SceneryAssets::Of(world);
    engine::GameObject* root = world.CreateObject(FinishLineTemplateName(enemyCount));
    Draw(*root,
         assets.CachedBatch("finish/" + std::to_string(enemyCount),
                            [enemyCount](SceneryAssets& a) { return FinishBatch(a, enemyCount); }),
         true);
    Draw(Child(*root, "Checkers"),
         assets.CachedBatch("finish/checkers", [](SceneryAssets& a) { return FinishCheckers(a); }), false);
    return root;
}

}  // namespace game

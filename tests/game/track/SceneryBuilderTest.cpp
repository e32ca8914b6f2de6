/*
 * Instantiates shipped maps in small worlds and checks what the scenery hooks add to them: road
 * strips, props, finish line, prize paint, distance boards and the look of the level's theme. The
 * base fixture registers the map templates with or without those hooks, installs the scenery
 * assets, then builds a map and runs a frame. The derived fixture lets a level manager build the
 * map, so the level, tuning and opponent count reach the scenery too. Assets, random numbers and
 * render settings are looked up through the world, so they have to be read again after a test
 * replaces it.
 */
#include "game/track/SceneryBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/storage/MemoryStore.h"
#include "game/session/GameSession.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/LevelContent.h"
#include "game/track/LevelManager.h"
#include "game/track/LevelScenery.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryAssets.h"
#include "game/track/SceneryThemes.h"

namespace game {
namespace {

// Map numbers start at 1 and the list at 0, so map 42 is entry 41. Number 0 would wrap to a huge
// index, at which `at` throws.
const MapDefinition& ShippedMap(int number) { return LevelContent::Maps().at(static_cast<size_t>(number - 1)); }

// Compares pointers, not looks: another material of the same colour does not count.
bool Uses(const engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& material) {
    const auto& all = renderer.Materials();
    return std::find(all.begin(), all.end(), material) != all.end();
}

// Searches direct children only and returns the first match. The nullptr for no match is a result
// too: the unseen-world test expects it for every stretch.
engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().Name() == name) return &child->gameObject();
    }
    return nullptr;
}

// Direct children in child order, so entry i of two builds of one map is the same stretch. `rfind`
// from position 0 can match only at the very start, which makes it a prefix test.
std::vector<engine::GameObject*> ChildrenStartingWith(engine::GameObject& parent, const std::string& prefix) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().Name().rfind(prefix, 0) == 0) out.push_back(&child->gameObject());
    }
    return out;
}

class SceneryBuilderTest : public testing::Test {
protected:
    // Every test starts with a dressed world with pictures; those that need another kind assign
    // over `world` before they build anything.
    void SetUp() override { world = NewWorld(true); }
    void TearDown() override { world.reset(); }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }

    // With pictures the scenery is dressed as for a window; without, as a headless race has it.
    static std::unique_ptr<engine::World> NewWorld(bool dressed, bool pictures = true) {
        auto w = std::make_unique<engine::World>();
        // The scenery picks a road texture at random, so the seed is fixed to make every run
        // alike. A test that wants another seed sets it after this call.
        w->random().InitState(1);
        // The hooks go in with the templates, so whether a map comes out dressed is settled before
        // it is instantiated. Empty hooks give the bare map, the yardstick for the collider count.
        MapTemplates::Register(w->Assets(), LevelContent::Maps(),
                               dressed ? SceneryBuilder::MakeSceneryHooks() : MapTemplateHooks{});
        // Skipping the install leaves the assets painting no pictures, the state the test without
        // a renderer builds by hand.
        if (dressed) SceneryAssets::Install(*w, pictures);
        return w;
    }

    // The map as the level manager would build it, after its first frame (the scenery starts).
    engine::GameObject& BuildMap(int number) {
        engine::GameObject* map = world->Instantiate(MapTemplates::TemplateName(number));
        EXPECT_NE(map, nullptr);
        world->RunFrames(1);
        return *map;
    }

    // Looked up on each call rather than kept, because a reference taken from a replaced world
    // would dangle.
    SceneryAssets& Assets() { return SceneryAssets::Of(*world); }

    std::unique_ptr<engine::World> world;
};

TEST_F(SceneryBuilderTest, EveryStretchOfRoadIsDrawnWithTarmacKerbsGrassAndProps) {
    for (int number : {1, 9, 42}) {
        SCOPED_TRACE("map " + std::to_string(number));
        engine::GameObject& map = BuildMap(number);
        const auto stretches = ChildrenStartingWith(map, "RoadSegment");
        // The count comes from the map's definition. It is an ASSERT because the loop below would
        // pass without checking a thing if no stretch were found.
        ASSERT_EQ(static_cast<int>(stretches.size()), MapTemplates::SegmentCount(ShippedMap(number)));
        for (engine::GameObject* stretch : stretches) {
            SCOPED_TRACE(stretch->Name());
            engine::GameObject* strip = ChildNamed(*stretch, "Strip");
            engine::GameObject* props = ChildNamed(*stretch, "Props");
            ASSERT_NE(strip, nullptr);
            ASSERT_NE(props, nullptr);
            // Tarmac, kerbs and grass are materials of one renderer on the strip, not separate
            // objects; the props have a renderer of their own.
            const auto* surface = strip->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(surface, nullptr);
            EXPECT_TRUE(Uses(*surface, Assets().Road()));
            EXPECT_TRUE(Uses(*surface, Assets().Kerb()));
            EXPECT_TRUE(Uses(*surface, Assets().Ground()));
            EXPECT_FALSE(surface->castShadows) << "flat ground casts nothing";
            // The drawn strip covers the whole road box, end to end and edge to edge.
            const engine::BoundingBox drawn = surface->WorldBounds();
            // The stretch's position is its middle, so half a segment length each way reaches its
            // ends. The millimetre of slack along z absorbs rounding; across the road none is
            // given, as the strip has to reach at least both edges.
            const glm::vec3 centre = stretch->transform().Position();
            EXPECT_LE(drawn.min.z, centre.z - MapTemplates::kSegmentLength * 0.5f + 1e-3f);
            EXPECT_GE(drawn.max.z, centre.z + MapTemplates::kSegmentLength * 0.5f - 1e-3f);
            EXPECT_LE(drawn.min.x, MapTemplates::kRoadCenterX - MapTemplates::kRoadWidth * 0.5f);
            EXPECT_GE(drawn.max.x, MapTemplates::kRoadCenterX + MapTemplates::kRoadWidth * 0.5f);
            const auto* dressing = props->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(dressing, nullptr);
            EXPECT_TRUE(Uses(*dressing, Assets().Paint(PropPaint::Barrier)));
            // A floor on the triangles, so that a mesh which exists but is all but empty fails.
            EXPECT_GT(dressing->GetMesh()->TriangleCount(), 100);
        }
        // The next map is built in this same world, so this one is destroyed and a frame run first
        // to keep the two from standing together.
        world->Destroy(&map);
        world->RunFrames(1);
    }
}

// Works out which texture column lies at which world x, then reads the paint there: dark at each
// lane centre, bright halfway between neighbours. Moving the lanes without repainting the road, or
// the reverse, fails here.
TEST_F(SceneryBuilderTest, LaneDividersFallBetweenTheLanesNotUnderTheCars) {
    engine::GameObject& map = BuildMap(1);
    const engine::MeshRenderer* surface =
        ChildNamed(*ChildrenStartingWith(map, "RoadSegment")[2], "Strip")->GetComponent<engine::MeshRenderer>();
    const engine::Mesh& mesh = *surface->GetMesh();
    // Where the road texture lies across the world: the road submesh's left and right edge.
    const auto& materials = surface->Materials();
    // Materials and submeshes share their index, so the place of the road material names the road
    // submesh. If the material is absent, `find` returns the end and the index equals the material
    // count, which the assertion below is there to stop.
    const size_t roadSub =
        static_cast<size_t>(std::find(materials.begin(), materials.end(), Assets().Road()) - materials.begin());
    ASSERT_LT(roadSub, mesh.SubMeshes().size());
    const engine::SubMesh& sub = mesh.SubMeshes()[roadSub];
    // The starting values lie far outside the road, so the first vertex replaces both.
    float left = 1e9f, right = -1e9f, uLeft = 0.0f, uRight = 0.0f;
    const glm::mat4 toWorld = surface->transform().LocalToWorldMatrix();
    for (uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; ++i) {
        const engine::MeshVertex& v = mesh.Vertices()[mesh.Indices()[i]];
        const float x = (toWorld * glm::vec4(v.position, 1.0f)).x;
        // Position and u are assigned together, so the u kept is the one of the outermost vertex.
        // Several vertices share that edge; the first one found is kept, because the comparison is
        // strict.
        if (x < left) std::tie(left, uLeft) = std::make_pair(x, v.uv.x);
        if (x > right) std::tie(right, uRight) = std::make_pair(x, v.uv.x);
    }
    const auto texture = Assets().Road()->mainTexture();
    ASSERT_NE(texture, nullptr) << "the stage's road texture is set at start";
    const engine::Bitmap& pixels = texture->Pixels();
    auto brightnessAt = [&](float x) {
        // Linear from edge to edge, and right for a mirrored texture as well. On a road from -8 to
        // 8 with u running from 0 to 1, x = 4 gives 12 / 16 = 0.75.
        const float u = uLeft + (x - left) / (right - left) * (uRight - uLeft);
        // At u = 1 the product is the width itself, one past the last column, so it is clamped
        // back inside.
        const int column = std::clamp(static_cast<int>(u * static_cast<float>(pixels.Width())), 0, pixels.Width() - 1);
        const engine::Color c = pixels.Get(column, pixels.Height() / 2).ToColor();  // inside a dash
        return (c.r + c.g + c.b) / 3.0f;
    };
    for (size_t lane = 0; lane < SceneryBuilder::kLaneX.size(); ++lane) {
        const float x = SceneryBuilder::kLaneX[lane];
        EXPECT_LT(brightnessAt(x), 0.5f) << "paint under lane " << lane;
        // A divider belongs to a pair of lanes, so the first lane has none to its left; its
        // unsigned `lane - 1` would wrap.
        if (lane > 0) {
            EXPECT_GT(brightnessAt(0.5f * (x + SceneryBuilder::kLaneX[lane - 1])), 0.6f)
                << "no divider left of lane " << lane - 1;
        }
    }
}

TEST_F(SceneryBuilderTest, OneCheckeredFinishLineStandsAtTheFinish) {
    const MapDefinition& definition = ShippedMap(3);
    engine::GameObject& map = BuildMap(3);
    std::vector<engine::MeshRenderer*> checkered;
    for (engine::MeshRenderer* r : map.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (Uses(*r, Assets().Checkers())) checkered.push_back(r);
    }
    // Searched over the whole map, so a band repeated on every stretch would fail as surely as a
    // missing one.
    ASSERT_EQ(checkered.size(), 1u);
    const engine::BoundingBox band = checkered[0]->WorldBounds();
    EXPECT_NEAR(band.Center().z, definition.finishPos.z, 0.01f);
    EXPECT_LE(band.min.x, MapTemplates::kRoadCenterX - MapTemplates::kRoadWidth * 0.5f + 0.01f);
    EXPECT_GE(band.max.x, MapTemplates::kRoadCenterX + MapTemplates::kRoadWidth * 0.5f - 0.01f);

    // Laid as the opponent count's template (none race a map shown on its own), under the map.
    const auto* scenery = map.GetComponent<LevelScenery>();
    ASSERT_NE(scenery, nullptr);
    ASSERT_TRUE(scenery->finishLineObject);
    EXPECT_EQ(scenery->finishLineObject->Name(), "FinishLine0");
    EXPECT_TRUE(scenery->finishLineObject->transform().IsChildOf(map.transform()));
    // The finish the car must reach is still the map's own trigger, the only one tagged so.
    const auto tagged = world->FindObjectsWithTag("Finish");
    ASSERT_EQ(tagged.size(), 1u);
    // The painted line is called FinishLine0, so the exact name shows that the tag sits on the
    // trigger and not on the paint.
    EXPECT_EQ(tagged[0]->Name(), "FinishLine");
}

TEST_F(SceneryBuilderTest, DressingAddsNoCollider) {
    // The bare map gets a world of its own, since the search below counts every collider in a
    // world.
    auto bare = NewWorld(false);
    bare->Instantiate("Map7");
    bare->RunFrames(1);
    BuildMap(7);
    const auto dressed = world->FindObjectsOfType<engine::Collider>();
    EXPECT_EQ(dressed.size(), bare->FindObjectsOfType<engine::Collider>().size());
    // Equal counts could still hide one collider lost and another gained, so each is also traced
    // to an object of the bare road: a stretch, the finish or a prize line.
    for (const engine::Collider* c : dressed) {
        const std::string& name = c->gameObject().Name();
        EXPECT_TRUE(name.rfind("RoadSegment", 0) == 0 || name == "FinishLine" || name.rfind("PrizeLine", 0) == 0)
            << name;
    }
}

TEST_F(SceneryBuilderTest, AWorldNoOneSeesLeavesTheStretchesUndressedAndTheRoadTheSame) {
    auto seen = NewWorld(true);
    seen->Instantiate("Map7");
    seen->RunFrames(1);
    // Set before the map is built, because the choice to leave the stretches undressed is made
    // while building.
    world->SetUnseen(true);
    engine::GameObject& map = BuildMap(7);
    const auto stretches = ChildrenStartingWith(map, "RoadSegment");
    ASSERT_FALSE(stretches.empty());
    for (engine::GameObject* stretch : stretches) {
        EXPECT_EQ(ChildNamed(*stretch, "Strip"), nullptr) << stretch->Name();
        EXPECT_EQ(ChildNamed(*stretch, "Props"), nullptr) << stretch->Name();
    }
    // Being unseen may change only what is drawn: the road has to offer the same number of
    // colliders as in the world that is seen.
    EXPECT_EQ(world->FindObjectsOfType<engine::Collider>().size(), seen->FindObjectsOfType<engine::Collider>().size());
}

TEST_F(SceneryBuilderTest, PropsComeOutTheSameEveryBuildAndAreSharedBetweenBuilds) {
    auto other = NewWorld(true);
    engine::GameObject& here = BuildMap(5);
    // No frame is run for this map, nor for `again` below: the prop meshes are in place as soon as
    // Instantiate returns.
    engine::GameObject* there = other->Instantiate("Map5");
    ASSERT_NE(there, nullptr);
    const auto a = ChildrenStartingWith(here, "RoadSegment");
    const auto b = ChildrenStartingWith(*there, "RoadSegment");
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared vertex by vertex and exactly, with no tolerance, since both builds have to
        // arrive at the same numbers. The sizes are asserted first to keep `k` in range for both.
        const auto& va = ChildNamed(*a[i], "Props")->GetComponent<engine::MeshRenderer>()->GetMesh()->Vertices();
        const auto& vb = ChildNamed(*b[i], "Props")->GetComponent<engine::MeshRenderer>()->GetMesh()->Vertices();
        ASSERT_EQ(va.size(), vb.size()) << "stretch " << i;
        for (size_t k = 0; k < va.size(); ++k) ASSERT_EQ(va[k].position, vb[k].position) << "stretch " << i;
    }
    // A reload builds objects, not geometry: the next map of this world shares the meshes.
    engine::GameObject* again = world->Instantiate("Map5");
    const auto c = ChildrenStartingWith(*again, "RoadSegment");
    for (size_t i = 0; i < a.size(); ++i) {
        // Here the mesh pointers themselves have to match, where the two worlds above were
        // compared by value. The first map is still alive, so its meshes have not been released in
        // between.
        EXPECT_EQ(ChildNamed(*a[i], "Props")->GetComponent<engine::MeshRenderer>()->GetMesh(),
                  ChildNamed(*c[i], "Props")->GetComponent<engine::MeshRenderer>()->GetMesh());
    }
}

TEST_F(SceneryBuilderTest, EveryPrizeLineIsPaintedWithItsOwnMultiplier) {
    engine::GameObject& map = BuildMap(2);
    const auto lines = ChildrenStartingWith(map, "PrizeLine");
    ASSERT_EQ(lines.size(), ShippedMap(2).prizeLines.size());
    // A set drops repeats, so its size counts distinct textures: ten lines of which two shared a
    // band would leave nine.
    std::set<const engine::Texture*> bands;
    for (engine::GameObject* line : lines) {
        engine::GameObject* paint = ChildNamed(*line, "Paint");
        ASSERT_NE(paint, nullptr) << line->Name();
        const auto* renderer = paint->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const engine::BoundingBox box = renderer->WorldBounds();
        EXPECT_NEAR(box.Center().z, line->transform().Position().z, 0.6f) << "painted where the trigger is";
        EXPECT_LT(box.min.y, 0.1f);
        bands.insert(renderer->Materials().front()->mainTexture().get());
    }
    EXPECT_EQ(bands.size(), lines.size()) << "x1 to x10 each read differently";
}

TEST_F(SceneryBuilderTest, DistanceBoardsStandEveryHundredMetresUpToTheFinish) {
    struct Case {
        int map;
        // Where the farthest board stands, which is short of the finish or at it, and so grows
        // with the map.
        float lastBoard;
    };
    for (const Case& c : {Case{1, 200.0f}, Case{13, 400.0f}, Case{42, 700.0f}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        engine::GameObject& map = BuildMap(c.map);
        engine::GameObject* boards = ChildNamed(map, "DistanceBoards");
        ASSERT_NE(boards, nullptr);
        const engine::BoundingBox box = boards->GetComponent<engine::MeshRenderer>()->WorldBounds();
        // All the boards are one mesh, so the near and far faces of its box give the first and
        // last board. The 1.5 leaves room for the size of the boards themselves.
        EXPECT_NEAR(box.min.z, 100.0f, 1.5f);
        EXPECT_NEAR(box.max.z, c.lastBoard, 1.5f);
        // The box's right side is that of the board nearest the road, so one check covers them
        // all.
        EXPECT_LT(box.max.x, MapTemplates::kRoadCenterX - MapTemplates::kRoadWidth * 0.5f)
            << "beside the road, not on it";
        world->Destroy(&map);
        world->RunFrames(1);
    }
}

// The level manager builds the map inside its start; the scenery then reads the race it sets up.
class SceneryInARaceTest : public SceneryBuilderTest {
protected:
    LevelScenery& StartLevel(int level) {
        // The level has to be in the profile before the frame below, in which the manager starts
        // and builds the map for it.
        TheProfile().SetLevel(level);
        world->CreateObject("LevelManager")->AddComponent<LevelManager>();
        world->RunFrames(1);
        auto* scenery = world->FindObjectOfType<LevelScenery>();
        EXPECT_NE(scenery, nullptr);
        return *scenery;
    }
};

TEST_F(SceneryInARaceTest, FinishLineThemeAndRoadFollowTheLevel) {
    struct Case {
        int level;
        // Entries are separated by bars, one per level: in "0|5" level 2 takes the 5, which is
        // laid as 3, and in "0|2|2" level 3 takes the last 2.
        const char* enemyCountInLevel;  // nullptr: the default
        int enemyCount;
        int theme;
    };
    const Case cases[] = {
        {1, nullptr, 0, 0},                                            // the first race has nobody beside the player
        {5, nullptr, 1, 0},                                            // boss level: the boss alone
        {6, nullptr, 3, 1},                                            // the stage after the boss
        {2, "0|5", 3, 0},                                              // more opponents than lanes still lays three
        {3, "0|2|2", 2, 0}, {36, nullptr, 3, 7}, {41, nullptr, 3, 0},  // round the themes again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new world for each case, so that neither the tuning nor the theme of the case before
        // carries over.
        world = NewWorld(true);
        // Set before the level starts, as the opponent count is settled during the start.
        if (c.enemyCountInLevel) TheSession().tuning.Set("enemyCountInLevel", c.enemyCountInLevel);
        const LevelScenery& scenery = StartLevel(c.level);
        EXPECT_EQ(scenery.enemyCount, c.enemyCount);
        ASSERT_TRUE(scenery.finishLineObject);
        EXPECT_EQ(scenery.finishLineObject->Name(), "FinishLine" + std::to_string(c.enemyCount));
        EXPECT_NEAR(scenery.finishLineObject->transform().Position().z, scenery.finishPos.z, 1e-4f);

        EXPECT_EQ(scenery.skyBoxIndex, c.theme);
        // The theme index and the enum value are the same number, so reordering either one alone
        // breaks the match.
        EXPECT_EQ(scenery.skyboxRenk, static_cast<SkyBoxColor>(c.theme));
        const SceneryTheme& theme = SceneryThemes::Get(c.theme);
        const engine::RenderSettings& rs = engine::RenderSettings::Of(*world);
        EXPECT_EQ(rs.skybox, Assets().SkyMaterial(c.theme));
        EXPECT_EQ(rs.fogColor, theme.fogColor);
        EXPECT_TRUE(rs.fog);
        EXPECT_EQ(Assets().Ground()->color(), theme.ground);
        // Which of the stage's two textures is laid is left to chance, so either will do; the line
        // after checks that the road really shows the one picked.
        EXPECT_TRUE(scenery.roadTextureIndex == theme.firstRoadTexture ||
                    scenery.roadTextureIndex == theme.firstRoadTexture + 1);
        EXPECT_EQ(Assets().Road()->mainTexture(), Assets().RoadTexture(scenery.roadTextureIndex));
    }
}

TEST_F(SceneryInARaceTest, TheStagePicksEitherOfItsRoadTextures) {
    std::set<int> picked;
    // The seeds are fixed, so the outcome repeats from run to run; 24 of them give the pick ample
    // chance to land on both textures.
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        // Pictures are off, as only the chosen index is read.
        world = NewWorld(true, false);
        // Replaces the seed set by NewWorld, without which all the rounds would pick the same
        // texture.
        world->random().InitState(seed);
        picked.insert(StartLevel(11).roadTextureIndex);  // theme 2: textures 0 and 1
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
}

TEST_F(SceneryBuilderTest, WithoutARendererTheSameStripIsBuiltButNothingIsPainted) {
    // The same hooks as a dressed world but no asset install, so the geometry is built while the
    // materials stay without pictures.
    world = std::make_unique<engine::World>();
    MapTemplates::Register(world->Assets(), LevelContent::Maps(), SceneryBuilder::MakeSceneryHooks());
    engine::GameObject& map = BuildMap(4);
    EXPECT_FALSE(Assets().PaintsPictures());
    const auto* scenery = map.GetComponent<LevelScenery>();
    ASSERT_NE(scenery, nullptr);
    EXPECT_GE(scenery->roadTextureIndex, 0) << "the road is still chosen, so a seed replays alike";
    EXPECT_EQ(Assets().Road()->mainTexture(), nullptr);
    EXPECT_EQ(Assets().Ground()->mainTexture(), nullptr);
    for (engine::MeshRenderer* r : map.GetComponentsInChildren<engine::MeshRenderer>()) {
        ASSERT_NE(r->GetMesh(), nullptr);
        // Every renderer still needs real triangles: going without a renderer leaves out the
        // textures, not the meshes.
        EXPECT_GT(r->GetMesh()->TriangleCount(), 0);
    }
}

TEST_F(SceneryBuilderTest, ApplyingAThemeAgainChangesNothingAndDrawsNoRandomNumber) {
    // The light has to exist before the theme is applied, which colours it.
    engine::GameObject* sunObject = world->CreateObject("Sun");
    auto* sun = sunObject->AddComponent<engine::Light>();
    world->random().InitState(9);
    // Takes the seed's first number, then rewinds to the same seed. Had applying the theme drawn
    // even one number, the last read would return the second instead.
    const float expectedNext = world->random().Value();
    world->random().InitState(9);

    // Level 12 with a boss every five levels: (12 - 1) / 5 = 2 in whole numbers.
    EXPECT_EQ(SceneryBuilder::ApplyTheme(*world, 12), 2);
    // A copy, while `after` refers to the live settings. With a reference here too, the settings
    // would be compared with themselves.
    const engine::RenderSettings before = engine::RenderSettings::Of(*world);
    EXPECT_EQ(SceneryBuilder::ApplyTheme(*world, 12), 2);
    const engine::RenderSettings& after = engine::RenderSettings::Of(*world);
    EXPECT_EQ(after.skybox, before.skybox);
    EXPECT_EQ(after.fogColor, before.fogColor);
    EXPECT_EQ(after.fogDensity, before.fogDensity);
    EXPECT_EQ(after.ambientLight, SceneryThemes::Get(2).ambient);
    EXPECT_EQ(sun->color, SceneryThemes::Get(2).sunColor);
    EXPECT_EQ(world->random().Value(), expectedNext);

    // The boss spacing comes from the tuning, as the level manager reads it.
    TheSession().tuning.Set("bossLevelDensity", "2");
    // With a boss every two levels the same level gives (12 - 1) / 2 = 5.
    EXPECT_EQ(SceneryBuilder::ApplyTheme(*world, 12), 5);
}

}  // namespace
}  // namespace game

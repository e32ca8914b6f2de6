/*
 * Runs particle emitters in a simulated World at 60 frames a second and checks how many particles
 * live, where they are and how they would look. The fixture gives each test one stopped, empty
 * emitter; the test sets its modules, calls Play or Emit, steps time with Run and reads the
 * result. Play starts the timed stream and bursts, while Emit adds particles at once whatever the
 * play state. Tests that compare separate runs build worlds of their own. The billboard tests pass
 * camera vectors to AppendBillboards and measure the vertices it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// One simulation step in seconds. The expected counts and tolerances below are worked out for this
// step.
constexpr float kFrame = 1.0f / 60.0f;

// A world with one emitter on "Emitter", not playing on its own.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(1234);
        emitter_ = world_.CreateObject("Emitter");
        ps_ = emitter_->AddComponent<ParticleSystem>();
        ps_->main.playOnAwake = false;
        // Emitters play by default, as the seed test below shows by never calling Play. Clearing
        // playOnAwake after AddComponent governs later activations; this Stop makes sure nothing
        // is playing or left over now.
        ps_->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    }

    // Turns seconds into whole frames, so 0.45 becomes 27. Rounding matters: the float division
    // can land just under a whole number, and a plain cast would then lose a frame.
    void Run(float seconds) { world_.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    World world_;
    // Both pointers refer to things created through world_ and must not be used after it is gone;
    // the fixture frees neither.
    GameObject* emitter_ = nullptr;
    ParticleSystem* ps_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitIsABurstEvenWhenNotPlaying) {
    ps_->Emit(25);
    EXPECT_EQ(ps_->ParticleCount(), 25);
    // Emit leaves the play state alone, yet the system counts as alive while particles remain.
    EXPECT_FALSE(ps_->IsPlaying());
    EXPECT_TRUE(ps_->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsStopAtTheParticleLimit) {
    ps_->main.maxParticles = 40;
    ps_->Emit(30);
    // Only 10 of these 30 still fit under the limit of 40; the rest are dropped.
    ps_->Emit(30);
    EXPECT_EQ(ps_->ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ps_->main.startLifetime = 0.5f;
    ps_->Emit(10);
    // Stops at 0.45 s of a 0.5 s life, and the next run ends at 0.55 s. The margin on both sides
    // keeps float rounding from deciding the result.
    Run(0.45f);
    EXPECT_EQ(ps_->ParticleCount(), 10);
    Run(0.1f);
    EXPECT_EQ(ps_->ParticleCount(), 0);
    EXPECT_FALSE(ps_->IsAlive());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    // Longer than the run, so no particle dies and the count equals all that were emitted: 30 × 2
    // = 60, give or take one at a frame boundary.
    ps_->main.startLifetime = 10.0f;
    ps_->emission.rateOverTime = 30.0f;
    ps_->Play();
    Run(2.0f);
    EXPECT_NEAR(ps_->ParticleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, TheEmissionSwitchStartsAndStopsTheStream) {
    ps_->main.startLifetime = 10.0f;
    ps_->emission.rateOverTime = 20.0f;
    ps_->emission.enabled = false;
    ps_->Play();
    Run(1.0f);
    EXPECT_EQ(ps_->ParticleCount(), 0);
    EXPECT_TRUE(ps_->IsPlaying());

    // The switch is flipped through a pointer kept outside the system, so the module has to be
    // read while running and not just when Play is called.
    ParticleSystem::EmissionModule* handle = &ps_->emission;
    handle->enabled = true;
    Run(1.0f);
    const int afterOn = ps_->ParticleCount();
    // About 20 and not 40: the second spent switched off is not made up for afterwards.
    EXPECT_NEAR(afterOn, 20, 1);

    handle->enabled = false;
    Run(1.0f);
    EXPECT_EQ(ps_->ParticleCount(), afterOn);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
    ps_->main.startLifetime = 1.0f;
    ps_->emission.rateOverTime = 50.0f;
    ps_->Play();
    Run(0.5f);
    const int alive = ps_->ParticleCount();
    ASSERT_GT(alive, 0);
    ps_->Stop();
    EXPECT_FALSE(ps_->IsPlaying());
    Run(0.2f);
    // At Stop no particle is older than 0.5 s, so 0.2 s later all are still within their 1 s life;
    // after one more second none is.
    EXPECT_LE(ps_->ParticleCount(), alive);
    EXPECT_GT(ps_->ParticleCount(), 0);
    Run(1.0f);
    EXPECT_EQ(ps_->ParticleCount(), 0);

    ps_->Play();
    ps_->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    // Puts particles into a system that is already stopped, so the Stop below has to clear them
    // even though there is no play to end.
    ps_->Emit(5);
    ps_->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps_->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotPuffFiresItsBurstsOnEachPlay) {
    ps_->main.loop = false;
    ps_->main.duration = 0.3f;
    ps_->main.startLifetime = 0.5f;
    ps_->emission.rateOverTime = 0.0f;
    // Each burst is a time and a count. By 0.2 s both have fired and nothing has died, which gives
    // 12 + 6 = 18. With looping off, the system stops by itself once its 0.3 s are over.
    ps_->emission.bursts = {{0.0f, 12}, {0.1f, 6}};
    ps_->Play();
    Run(0.2f);
    EXPECT_EQ(ps_->ParticleCount(), 18);
    Run(1.0f);
    EXPECT_EQ(ps_->ParticleCount(), 0);
    EXPECT_FALSE(ps_->IsPlaying());
    // The next gear change plays it again.
    ps_->Play();
    Run(0.05f);
    // Only the burst at time 0 is due after 0.05 s, so Play must have set the time back to the
    // start.
    EXPECT_EQ(ps_->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildEmitters) {
    GameObject* child = world_.CreateObject("Flame", &emitter_->transform());
    auto* inner = child->AddComponent<ParticleSystem>();
    inner->main.playOnAwake = false;
    inner->Stop(false);
    ps_->Play();
    EXPECT_TRUE(inner->IsPlaying());
    ps_->Stop();
    EXPECT_FALSE(inner->IsPlaying());
    // Passing false limits the call to this emitter, so the child stays stopped.
    ps_->Play(false);
    EXPECT_FALSE(inner->IsPlaying());
}

TEST_F(ParticleSystemTest, ShowingTheObjectRestartsAPlayOnAwakeEffect) {
    // Set long after the component was created, so the flag has to be read when the object becomes
    // active.
    ps_->main.playOnAwake = true;
    emitter_->SetActive(false);
    EXPECT_FALSE(ps_->IsPlaying());
    emitter_->SetActive(true);
    EXPECT_TRUE(ps_->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityDragAndWorldSpace) {
    // Without start speed, gravity alone moves the particle: 9.81 × 1 s downwards. The zero radius
    // below makes it start exactly at the emitter, so x stays 0.
    ps_->main.startSpeed = 0.0f;
    ps_->main.startLifetime = 5.0f;
    ps_->main.gravityModifier = 1.0f;
    ps_->shape.radius = 0.0f;
    ps_->Emit(1);
    Run(1.0f);
    const Particle p = ps_->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
    // Emitted in world space: moving the emitter leaves the particle behind.
    emitter_->transform().SetPosition({100.0f, 0.0f, 0.0f});
    Run(kFrame);
    EXPECT_NEAR(ps_->WorldPosition(ps_->Particles()[0]).x, 0.0f, 1e-4f);

    ps_->Clear();
    ps_->main.gravityModifier = 0.0f;
    ps_->main.startSpeed = 10.0f;
    ps_->main.drag = 1.0f;
    ps_->Emit(1);
    Run(0.5f);
    // Slowing down exponentially at rate 1 for half a second leaves 10 × e^-0.5, about 6.1, which
    // is under the limit of 6.5.
    EXPECT_LT(glm::length(ps_->Particles()[0].velocity), 10.0f * 0.65f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheEmitter) {
    ps_->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps_->main.startSpeed = 0.0f;
    ps_->shape.radius = 0.0f;
    ps_->Emit(1);
    emitter_->transform().SetPosition({0.0f, 0.0f, 50.0f});
    // No frame runs between the move and this check, so WorldPosition must apply the emitter's
    // transform as it is at the call.
    EXPECT_NEAR(ps_->WorldPosition(ps_->Particles()[0]).z, 50.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheEmittersForwardWithinItsAngle) {
    ps_->shape.shape = ParticleSystem::Shape::Cone;
    ps_->shape.angle = 20.0f;
    ps_->main.startSpeed = 1.0f;
    emitter_->transform().SetRotation(EulerDegrees({0.0f, 90.0f, 0.0f}));  // forward = +x
    ps_->Emit(200);
    for (const Particle& p : ps_->Particles()) {
        const float cosine = glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0));
        // A larger cosine means a smaller angle, so staying within 20 degrees means at least cos
        // 20°, about 0.94. The small allowance is for rounding.
        EXPECT_GE(cosine, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
    ps_->main.startLifetime = 1.0f;
    ps_->main.startSize = 2.0f;
    ps_->main.startColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
    ps_->colorOverLifetime = {true, Color::white, {1.0f, 1.0f, 1.0f, 0.0f}};
    ps_->sizeOverLifetime = {true, 1.0f, 3.0f};
    ps_->Emit(1);
    // Halfway through life the size factor is 2, midway from 1 to 3, and alpha is 0.5. Both
    // multiply the start values: size 2 × 2 = 4, and green stays 0.5 × 1.
    Run(0.5f);
    const Particle& p = ps_->Particles()[0];
    EXPECT_NEAR(ps_->CurrentSize(p), 2.0f * 2.0f, 0.05f);
    const Color c = ps_->CurrentColor(p);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto runOnce = [](uint64_t seed) {
        World world;
        world.SeedRandom(seed);
        auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
        ps->main.startSpeed = {1.0f, 4.0f};
        ps->main.startSize = {0.2f, 0.9f};
        ps->shape.shape = ParticleSystem::Shape::Sphere;
        ps->emission.rateOverTime = 40.0f;
        world.RunFrames(45, kFrame);
        // Returns a copy, since the lambda's return type is deduced by value; the World and its
        // particles are destroyed when it ends.
        return ps->Particles();
    };
    const std::vector<Particle> a = runOnce(99);
    const std::vector<Particle> b = runOnce(99);
    const std::vector<Particle> c = runOnce(100);
    ASSERT_EQ(a.size(), b.size());
    // Two empty lists would match as well, and the loop below would then check nothing.
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startSize, b[i].startSize);
    }
    EXPECT_NE(a[0].position, c[0].position);
}

// Whether effects play (they do not where no one sees the world) must not move the game's
// random numbers, or a headless race would meet other opponents than a windowed one.
TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomStreamAlone) {
    auto gameDraws = [](bool withSmoke, bool unseen) {
        World world;
        world.SeedRandom(7);
        world.SetUnseen(unseen);
        ParticleSystem* ps = nullptr;
        if (withSmoke) {
            ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
            ps->emission.rateOverTime = 40.0f;
        }
        world.RunFrames(30, kFrame);
        const size_t particles = ps ? ps->Particles().size() : 0;
        // The number drawn after the run is the probe: it is the same in all three worlds only if
        // the effects took nothing from the world's generator.
        return std::pair{world.random().Range(0, 1 << 30), particles};
    };
    const auto [alone, none] = gameDraws(false, false);
    const auto [seen, seenParticles] = gameDraws(true, false);
    const auto [unseen, unseenParticles] = gameDraws(true, true);
    EXPECT_EQ(seen, alone);
    EXPECT_EQ(unseen, alone);
    EXPECT_GT(seenParticles, 0u);
    EXPECT_EQ(unseenParticles, 0u) << "a world no one sees moves no particles";
}

TEST_F(ParticleSystemTest, SimulationFreezesWhenTimeStops) {
    ps_->emission.rateOverTime = 30.0f;
    ps_->Play();
    Run(0.5f);
    const std::vector<Particle> before = ps_->Particles();
    // Frames keep running but game time stands still. At a rate of 30, another half second of
    // emission would add about 15 particles.
    world_.clock().timeScale = 0.0f;
    Run(0.5f);
    ASSERT_EQ(ps_->Particles().size(), before.size());
    EXPECT_EQ(ps_->Particles()[0].position, before[0].position);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheCameraAndAlphaOnesAreSortedFarToNear) {
    ps_->main.startSize = 2.0f;
    ps_->main.startSpeed = 0.0f;
    ps_->shape.radius = 0.0f;
    ps_->Emit(1);
    emitter_->transform().SetPosition({0.0f, 0.0f, 10.0f});
    // The first particle stayed at z = 0 because it lives in world space. The farther one is
    // emitted last, so plain emission order would fail the checks below.
    ps_->Emit(1);
    std::vector<ColoredVertex> quads;
    ps_->AppendBillboards({0, 0, -5}, {1, 0, 0}, {0, 1, 0}, quads);
    // Each particle becomes two triangles, so six vertices.
    ASSERT_EQ(quads.size(), 12u);
    // The farther particle (z = 10) comes first.
    EXPECT_NEAR(quads[0].position.z, 10.0f, 1e-5f);
    EXPECT_NEAR(quads[6].position.z, 0.0f, 1e-5f);
    float minX = 1e9f;
    float maxX = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, quads[i].position.x);
        maxX = std::max(maxX, quads[i].position.x);
        EXPECT_NEAR(quads[i].position.z, 10.0f, 1e-5f);
    }
    // Startsize is the full width of the quad, not half of it.
    EXPECT_NEAR(maxX - minX, 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ConfettiTakesItsColoursFromThePalette) {
    const std::vector<Color> palette{Color::red, Color::green, Color::blue, Color::yellow};
    ps_->main.startColorPalette = palette;
    ps_->Emit(200);
    std::vector<int> seen(palette.size(), 0);
    for (const Particle& p : ps_->Particles()) {
        const auto it = std::find(palette.begin(), palette.end(), p.startColor);
        ASSERT_NE(it, palette.end());
        ++seen[static_cast<size_t>(it - palette.begin())];
    }
    // An even choice gives about 50 of each colour. The bound of 20 is loose enough for chance but
    // catches a colour that is left out or rarely picked.
    for (int n : seen) EXPECT_GT(n, 20);
}

TEST_F(ParticleSystemTest, StretchedParticlesLieAlongTheirVelocity) {
    ps_->render.mode = ParticleSystem::RenderMode::Stretched;
    ps_->render.lengthScale = 1.0f;
    ps_->render.velocityScale = 0.1f;
    ps_->main.startSize = 0.2f;
    ps_->main.startSpeed = 20.0f;
    ps_->shape.angle = 0.0f;
    ps_->shape.radius = 0.0f;
    ps_->Emit(1);  // flying along +z, the emitter's forward
    std::vector<ColoredVertex> quad;
    // The camera sits off to the side at x = 5, so the flight along z is seen at full length and
    // not end-on.
    ps_->AppendBillboards({5.0f, 0.0f, 0.0f}, {0, 0, -1}, {0, 1, 0}, quad);
    ASSERT_EQ(quad.size(), 6u);
    float minZ = 1e9f;
    float maxZ = -1e9f;
    float minY = 1e9f;
    float maxY = -1e9f;
    for (const ColoredVertex& v : quad) {
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // 0.2 × 1 + 20 × 0.1 along the flight, 0.2 across it (seen from the side, across is y).
    EXPECT_NEAR(maxZ - minZ, 2.2f, 1e-3f);
    EXPECT_NEAR(maxY - minY, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace engine

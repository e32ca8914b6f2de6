/*
 * Creates in code the player car's particle emitters, rear lamps and tyre trails, and the flames
 * and explosion templates. Small helpers each make a child object, put a silent emitter or a trail
 * on it and set its look. Build places them from the car's dimensions and stores them in the
 * player's effects, where the driving code finds them; it has to run before CollectEffectHandles,
 * which takes its switches from those emitters. RegisterTemplates reuses the flame and puff
 * helpers and overrides their settings inside factories kept by the world's assets.
 */
#include "game/vehicle/CarEffectsBuilder.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarSettings.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/TrailController.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// Tail pipes sit this far behind the rear axle, this far either side of the middle.
constexpr float kPipeBehindRearAxle = 1.0f;
// Measured from the middle, so the two pipes are 0.84 apart.
constexpr float kPipeSide = 0.42f;
constexpr float kPipeAboveHub = -0.05f;
// Slightly less than the pipes' distance, which puts the lamps 0.05 ahead of the pipe ends.
constexpr float kLightsBehindRearAxle = 0.95f;
constexpr float kLightsAboveHub = 0.38f;
constexpr float kLightsSide = 0.62f;
// Speed lines stream past from this far ahead of the nose.
constexpr float kSpeedLinesAhead = 6.0f;
// The explosion's objects go once their particles have burnt out.
constexpr float kExplosionLifetimeSeconds = 5.0f;

// The car faces +Z, so exhaust, flames and lamps aim along -Z.
const glm::vec3 kBackwards{0.0f, 0.0f, -1.0f};
const glm::vec3 kUpwards{0.0f, 1.0f, 0.0f};

// The position and the aim are in the parent's space, so a child of an already turned object is
// aimed relative to that turn.
GameObject* Child(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& aim) {
    GameObject* o = parent.world().CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(at);
    // A look rotation needs an up direction that is not parallel to the aim. Straight up has y =
    // 1, above 0.9, so Z stands in; the tyre smoke's y of 0.5 keeps the usual up.
    const glm::vec3 up = std::abs(aim.y) > 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUpwards;
    o->transform().SetLocalRotation(engine::LookRotation(aim, up));
    return o;
}

// Every emitter starts silent: whatever plays it later decides when.
ParticleSystem* Emitter(GameObject& o) {
    auto* p = o.AddComponent<ParticleSystem>();
    p->main.playOnAwake = false;
    // Clearing playOnAwake does not halt a system that is already running; the stop does, and it
    // removes particles already out.
    p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    return p;
}

// A one-shot cloud: it gives off nothing over time and releases its whole count at the start of a
// play. The size and speed arguments are upper limits; a size of 1.1 gives particles from 0.66 to
// 1.1.
ParticleSystem* Puff(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& aim,
                     const Color& colour, int count, float size, float speed) {
    ParticleSystem* p = Emitter(*Child(parent, name, at, aim));
    p->main.loop = false;
    p->main.duration = 0.5f;
    p->main.startLifetime = {0.8f, 1.6f};
    p->main.startSpeed = {speed * 0.5f, speed};
    p->main.startSize = {size * 0.6f, size};
    p->main.startColor = colour;
    p->main.drag = 1.5f;
    // Slightly negative, so the cloud drifts upwards instead of settling.
    p->main.gravityModifier = -0.05f;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {{0.0f, count}};
    p->shape.angle = 30.0f;
    p->sizeOverLifetime = {true, 1.0f, 3.0f};
    // The tint fades to transparent white, which leaves the particle's own colour unchanged while
    // it vanishes.
    p->colorOverLifetime = {true, Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f)};
    return p;
}

// A looping, additive flame whose emission the car switches (its handle plays it the first time).
ParticleSystem* Flame(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& aim,
                      const Color& hot, const Color& cool, float size, float length) {
    ParticleSystem* p = Emitter(*Child(parent, name, at, aim));
    p->main.loop = true;
    p->main.startLifetime = {0.08f, 0.16f};
    // The length scales the speed and is not a distance. At 0.9 the speed is 5.4 to 8.1, and with
    // lifetimes of 0.08 to 0.16 s the particles travel about 0.4 to 1.3.
    p->main.startSpeed = {length * 6.0f, length * 9.0f};
    p->main.startSize = {size * 0.7f, size};
    p->main.startColor = {hot, cool};
    // Local space ties the flame to its pipe; in world space a fast car would leave it behind.
    p->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    p->emission.rateOverTime = 90.0f;
    // Starts without emission; RegisterTemplates has to switch it back on for flames that no car
    // controls.
    p->emission.enabled = false;
    p->shape.angle = 6.0f;
    p->shape.radius = 0.04f;
    p->sizeOverLifetime = {true, 1.0f, 0.3f};
    p->colorOverLifetime = {true, Color::white, Color(1.0f, 0.4f, 0.1f, 0.0f)};
    p->render.blend = engine::BlendMode::Additive;
    return p;
}

ParticleSystem* Sparks(GameObject& parent, const std::string& name, const glm::vec3& at) {
    ParticleSystem* p = Emitter(*Child(parent, name, at, kBackwards));
    p->main.loop = true;
    // Undoes the silence set by Emitter. This effect is switched by showing and hiding its object,
    // so the emitter has to start by itself once the object is active.
    p->main.playOnAwake = true;
    p->main.startLifetime = {0.15f, 0.35f};
    p->main.startSpeed = {2.0f, 5.0f};
    p->main.startSize = {0.05f, 0.11f};
    p->main.startColor = {Color::FromHex(0xFFE08A), Color::FromHex(0xFF7A1F)};
    p->main.gravityModifier = 0.6f;
    p->emission.rateOverTime = 70.0f;
    p->shape.angle = 35.0f;
    p->render.mode = ParticleSystem::RenderMode::Stretched;
    p->render.velocityScale = 0.05f;
    p->render.blend = engine::BlendMode::Additive;
    p->gameObject().SetActive(false);
    return p;
}

// Gold and violet sparks thrown up all round the car and falling back: the bought level shows
// on the car itself, not only on the button.
ParticleSystem* UpgradeSparkle(GameObject& parent, const glm::vec3& at) {
    ParticleSystem* p = Emitter(*Child(parent, "UpgradeParticle", at, kUpwards));
    p->main.loop = false;
    p->main.duration = 0.6f;
    p->main.startLifetime = {0.6f, 1.1f};
    p->main.startSpeed = {3.0f, 6.5f};
    p->main.startSize = {0.12f, 0.26f};
    p->main.startColor = {Color::FromHex(0xFFD54A), Color::FromHex(0xBD61FF)};
    p->main.gravityModifier = 0.7f;
    p->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    p->emission.rateOverTime = 0.0f;
    // Two bursts, 70 and then 40, make 110 sparks a play. The second comes at 0.15 s and must stay
    // within the 0.6 s duration.
    p->emission.bursts = {{0.0f, 70}, {0.15f, 40}};
    p->shape.angle = 55.0f;
    p->shape.radius = 1.1f;
    p->colorOverLifetime = {true, Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f)};
    p->render.blend = engine::BlendMode::Additive;
    return p;
}

ParticleSystem* SpeedLines(GameObject& parent, const glm::vec3& at) {
    ParticleSystem* p = Emitter(*Child(parent, "FastParticle", at, kBackwards));
    p->main.loop = true;
    p->main.startLifetime = {0.25f, 0.4f};
    // With lifetimes of 0.25 to 0.4 s a line covers 10 to 22, enough to start ahead of the car and
    // pass it.
    p->main.startSpeed = {40.0f, 55.0f};
    p->main.startSize = {0.03f, 0.06f};
    p->main.startColor = Color(1.0f, 1.0f, 1.0f, 0.55f);
    p->emission.rateOverTime = 60.0f;
    // Off until the speed effect's emission handle switches it on.
    p->emission.enabled = false;
    p->shape.shape = ParticleSystem::Shape::Box;
    p->shape.boxSize = {7.0f, 3.0f, 0.5f};
    p->render.mode = ParticleSystem::RenderMode::Stretched;
    p->render.velocityScale = 0.04f;
    p->render.fogged = false;
    return p;
}

// A red glow standing still behind the car: the lamp lit.
GameObject* BackLight(GameObject& parent, const std::string& name, const glm::vec3& at) {
    GameObject* o = Child(parent, name, at, kBackwards);
    ParticleSystem* glow = Emitter(*o);
    glow->main.loop = true;
    glow->main.playOnAwake = true;
    glow->main.startLifetime = 0.12f;
    // The particles do not move: at 40 a second, each living 0.12 s, about five overlap at any
    // time and read as one steady glow.
    glow->main.startSpeed = 0.0f;
    glow->main.startSize = {0.45f, 0.55f};
    glow->main.startColor = Color(1.0f, 0.12f, 0.08f, 0.9f);
    // In world space the glow would smear out behind a moving car.
    glow->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    glow->emission.rateOverTime = 40.0f;
    glow->shape.radius = 0.02f;
    glow->render.blend = engine::BlendMode::Additive;
    // The lamp is lit by activating its object, which is why playOnAwake is set above.
    o->SetActive(false);
    return o;
}

trailSpawner* TyreTrail(GameObject& parent, const std::string& name, const glm::vec3& at) {
    GameObject* o = Child(parent, name, at, glm::vec3(0.0f, 0.0f, 1.0f));
    auto* trail = o->AddComponent<engine::TrailRenderer>();
    // Draws nothing until it is switched on, so no mark appears at set-up.
    trail->emitting = false;
    trail->time = 1.5f;
    trail->startWidth = trail->endWidth = 0.28f;
    trail->startColor = Color(0.05f, 0.05f, 0.05f, 0.85f);
    // Same dark colour with zero alpha: the mark fades out without changing shade.
    trail->endColor = Color(0.05f, 0.05f, 0.05f, 0.0f);
    // Flat keeps the strip lying on the road instead of turning it to the camera.
    trail->alignment = engine::TrailRenderer::Alignment::Flat;
    auto* spawner = o->AddComponent<trailSpawner>();
    spawner->myTrailer = trail;
    return spawner;
}

}  // namespace

// Heights and distances are relative to the body's centre, which lies midway between the axles.
// With a wheel base of 2.6 the rear axle is at -1.3, the pipes at -2.3 and the lamps at -2.25.
void CarEffectsBuilder::Build(Player& player, GameObject& body, const CarSettings& car) {
    CarEffects& fx = player.effects;
    const float hub = CarBody::HubHeight(car);
    // The wheel's lowest point with the hub at the top of its travel, raised by 0.05. A hub height
    // of 0.1 and a radius of 0.35 give -0.2.
    const float ground = hub - car.wheelRadius + 0.05f;
    const float rearAxle = -car.wheelBase * 0.5f;
    const float halfTrack = car.trackWidth * 0.5f;
    const float pipeZ = rearAxle - kPipeBehindRearAxle;
    const float pipeY = hub + kPipeAboveHub;
    const Color smoke(0.86f, 0.86f, 0.88f, 0.7f);
    const Color exhaust(0.32f, 0.32f, 0.34f, 0.75f);

    // Index 0 is the right side, at positive x, and 1 the left, the same order as the lamps and
    // trails below.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        const std::string n = std::to_string(i);
        // The aim leans outwards on either side, as well as up and back, so the smoke clears the
        // car.
        fx.smokeParticles[i] = Puff(body, "TyreSmoke" + n, {side * halfTrack, ground, rearAxle},
                                    {side * 0.4f, 0.5f, -1.0f}, smoke, 35, 1.1f, 3.0f);
        fx.egzosParticles[i] =
            Puff(body, "Egzos" + n, {side * kPipeSide, pipeY, pipeZ}, kBackwards, exhaust, 14, 0.45f, 4.0f);
        fx.bubbleParticles[i] = Sparks(body, "OverRev" + n, {side * kPipeSide, pipeY, pipeZ});
    }

    const Color hot = Color::FromHex(0xFFF2B0);
    const Color cool = Color::FromHex(0xFF6A1A);
    const Color blue = Color::FromHex(0x6FA8FF);
    // Two main flames plus 4 and 3 children make the 9 handles of kFilledFlameHandles. Change
    // these counts only together with that constant and the set-up that collects the handles.
    const int children[2] = {4, 3};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        ParticleSystem* flame = Flame(body, "Fire" + std::to_string(i), {side * kPipeSide, pipeY, pipeZ}, kBackwards,
                                      hot, cool, 0.32f, 0.9f);
        fx.fireParticles[i] = flame;
        for (int c = 0; c < children[i]; ++c) {
            // Inner cores and side licks, each a little shorter than the main flame.
            const float spread = 0.05f * static_cast<float>(c - 1);
            // The child aims along +Z because its parent is already turned backwards; aiming it
            // backwards again would fire it into the car. For c from 0 to 3 the sideways offset
            // runs -0.05, 0, 0.05, 0.1 and the length 0.55 to 0.85, below the main flame's 0.9.
            Flame(flame->gameObject(), "Flame" + std::to_string(c), {spread, 0.0f, 0.0f}, glm::vec3(0.0f, 0.0f, 1.0f),
                  c == 0 ? blue : hot, cool, 0.2f, 0.55f + 0.1f * static_cast<float>(c));
        }
    }

    // Starts 6 ahead of the front axle: a wheel base of 2.6 puts it at 7.3.
    fx.fastParticle = SpeedLines(body, {0.0f, hub + 0.8f, car.wheelBase * 0.5f + kSpeedLinesAhead});
    fx.upgradeParticle = UpgradeSparkle(body, {0.0f, hub, 0.0f});

    auto* trails = body.AddComponent<TrailController>();
    trails->backLights = {
        BackLight(body, "BackLightR", {kLightsSide, hub + kLightsAboveHub, rearAxle - kLightsBehindRearAxle}),
        BackLight(body, "BackLightL", {-kLightsSide, hub + kLightsAboveHub, rearAxle - kLightsBehindRearAxle})};
    trails->mytrailspawners = {TyreTrail(body, "TrailRR", {halfTrack, ground, rearAxle}),
                               TyreTrail(body, "TrailLR", {-halfTrack, ground, rearAxle})};
    fx.trailController = trails;
}

// Each name is registered only if the assets lack it, so a repeated call leaves the earlier
// factory in place.
void CarEffectsBuilder::RegisterTemplates(engine::World& world) {
    if (!world.Assets().HasTemplate(kFlamesTemplate)) {
        // The factory captures nothing and builds in the world it is handed, so it does not depend
        // on the world reference of this call.
        world.Assets().RegisterTemplate(kFlamesTemplate, [](engine::World& w) {
            GameObject* root = w.CreateObject(kFlamesTemplate);
            ParticleSystem* core = Flame(*root, "Core", glm::vec3(0.0f), kUpwards, Color::FromHex(0xFFF2B0),
                                         Color::FromHex(0xFF4A12), 0.9f, 0.5f);
            core->main.startLifetime = {0.35f, 0.6f};
            // World space lets the fire trail behind when its root moves, unlike the flames at the
            // pipes.
            core->main.simulationSpace = ParticleSystem::SimulationSpace::World;
            core->shape.angle = 14.0f;
            core->shape.radius = 0.35f;
            core->emission.rateOverTime = 120.0f;
            core->emission.enabled = true;
            ParticleSystem* smoke = Flame(*root, "Smoke", {0.0f, 0.6f, 0.0f}, kUpwards, Color(0.2f, 0.2f, 0.2f, 0.6f),
                                          Color(0.1f, 0.1f, 0.1f, 0.4f), 1.2f, 0.35f);
            // Additive blending can only brighten, so dark smoke needs alpha blending to show.
            smoke->render.blend = engine::BlendMode::Alpha;
            smoke->main.startLifetime = {0.8f, 1.4f};
            smoke->main.simulationSpace = ParticleSystem::SimulationSpace::World;
            smoke->sizeOverLifetime = {true, 1.0f, 2.5f};
            smoke->colorOverLifetime = {true, Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f)};
            smoke->emission.rateOverTime = 30.0f;
            smoke->emission.enabled = true;
            // Both were stopped when created and do not play on awake, so they have to be started
            // here.
            core->Play(false);
            smoke->Play(false);
            return root;
        });
    }
    if (!world.Assets().HasTemplate(kExplosionTemplate)) {
        world.Assets().RegisterTemplate(kExplosionTemplate, [](engine::World& w) {
            GameObject* root = w.CreateObject(kExplosionTemplate);
            ParticleSystem* fire =
                Puff(*root, "Fireball", glm::vec3(0.0f), kUpwards, Color::FromHex(0xFFB347), 90, 2.2f, 9.0f);
            // Replaces the single colour given to Puff with a range from pale yellow to red.
            fire->main.startColor = {Color::FromHex(0xFFF2B0), Color::FromHex(0xFF3B12)};
            // A sphere throws the fire in all directions; the puff's 30 degree cone would send it
            // only upwards.
            fire->shape.shape = ParticleSystem::Shape::Sphere;
            fire->shape.radius = 0.8f;
            fire->render.blend = engine::BlendMode::Additive;
            fire->main.startLifetime = {0.5f, 1.1f};
            ParticleSystem* smoke =
                Puff(*root, "Smoke", {0.0f, 0.5f, 0.0f}, kUpwards, Color(0.15f, 0.15f, 0.15f, 0.8f), 60, 2.8f, 5.0f);
            smoke->main.startLifetime = {1.5f, 3.0f};
            smoke->shape.shape = ParticleSystem::Shape::Sphere;
            fire->Play();
            smoke->Play();
            // The longest-lived particle is smoke at 3 s, released at the start, so it is gone
            // before the 5 s are up. A smoke lifetime above 5 s would be cut off unless the
            // constant grows with it.
            w.Destroy(root, kExplosionLifetimeSeconds);
            return root;
        });
    }
}

}  // namespace game

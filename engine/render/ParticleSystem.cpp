/*
 * Spawns, moves and draws the particles of one effect. Update feeds a time step to Simulate, which
 * first ages and moves the living particles, then works out how many new ones are due and has
 * Spawn create them. AppendBillboards later turns the list into camera-facing triangles. Two flags
 * steer this: emitting_ means new particles may come, while playing_ stays set after a one-shot
 * effect stops emitting, until its last particle is gone. Positions and velocities are stored in
 * world or emitter space depending on main.simulationSpace, so code that reads them must check it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float Pick(ParticleRandom& r, const ParticleSystem::Range& range) { return r.Range(range.min, range.max); }

Color Pick(ParticleRandom& r, const ParticleSystem::ColorRange& range) {
    // One random value drives all channels, so the result lies on the line between the two colours
    // rather than mixing channels independently.
    return Color::Lerp(range.min, range.max, r.Value());
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() { ComponentRegistry<ParticleSystem>::Leave(this); }

void ParticleSystem::OnEnable() {
    ComponentRegistry<ParticleSystem>::Join(this);
    // The object may have moved while disabled; forgetting the old position keeps distance
    // emission from counting that jump.
    hasLastPosition_ = false;
    // An effect switched on by showing its object starts over, the way the game's
    // over-rev bubbles expect.
    if (main.playOnAwake) {
        Clear(false);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    ComponentRegistry<ParticleSystem>::Leave(this);
    // A hidden effect is over; showing it again starts afresh (or not at all without playOnAwake).
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    // While the world is unseen the whole effect stands still: nothing ages, moves or is emitted.
    if (world().Unseen()) return;
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Runs at the first Spawn, even one with a count of 0, so randomSeed can be set until then and has
// no effect later. A randomSeed of 0 means a seed drawn from the world's effects stream.
void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    seeded_ = true;
    const uint32_t seed =
        randomSeed != 0 ? randomSeed : static_cast<uint32_t>(world().effectsRandom().Range(1, 0x7FFFFFFF));
    random_.Seed(seed);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Passing false keeps the systems in the list from walking their own children again.
        for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->Play(false);
        return;
    }
    // Calling Play on an emitting system changes nothing. One that has stopped emitting restarts
    // its clock and bursts, and keeps the particles still in flight.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateAccumulator_ = 0.0f;
    burstFired_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    if (withChildren) {
        for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->Stop(false, behavior);
        return;
    }
    playing_ = false;
    emitting_ = false;
    // Without clearing, the remaining particles live out their time, because Simulate goes on as
    // long as the list isn't empty.
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->Clear(false);
        return;
    }
    // Leaves the play state and clock alone, so a playing system goes on emitting.
    particles_.clear();
}

// Works whether or not the system is playing. Equal start and end positions and a frame time of 0
// make the whole batch start at the emitter with age 0.
void ParticleSystem::Emit(int count) {
    const glm::vec3 here = transform().Position();
    Spawn(count, here, 0.0f);
}

// Creates up to count particles. fromPosition and frameSeconds matter only in world space, where
// they spread the batch over the emitter's path during the frame.
void ParticleSystem::Spawn(int count, const glm::vec3& fromPosition, float frameSeconds) {
    EnsureSeeded();
    const Transform& t = transform();
    const glm::vec3 here = t.Position();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 scale = t.LossyScale();
    const bool world = main.simulationSpace == SimulationSpace::World;
    for (int k = 0; k < count; ++k) {
        // At the limit the rest of the batch is dropped, not saved for a later frame.
        if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
        glm::vec3 local{0.0f};
        // Default heading is the emitter's +z; the box shape keeps it.
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        switch (shape.shape) {
            case Shape::Cone: {
                // Uniform over the disk; the farther out, the wider the spread, so the
                // stream fans out like a real nozzle's.
                const float r = std::sqrt(random_.Value());
                const float a = random_.Value() * kTau;
                const glm::vec2 around{std::cos(a), std::sin(a)};
                local = glm::vec3(around * r * shape.radius, 0.0f);
                // With an angle of 30, a particle at half the radius (r = 0.5) leaves 15 degrees
                // off the axis and one at the rim the full 30.
                const float tilt = shape.angle * std::numbers::pi_v<float> / 180.0f * r;
                direction = glm::vec3(around * std::sin(tilt), std::cos(tilt));
                break;
            }
            case Shape::Sphere: {
                // A uniform z with a uniform angle around it spreads directions evenly over the
                // sphere; picking two uniform angles would crowd the poles.
                const float z = random_.Range(-1.0f, 1.0f);
                const float a = random_.Value() * kTau;
                const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {s * std::cos(a), s * std::sin(a), z};
                // The cube root fills the ball evenly, as volume grows with the cube of the
                // radius: a draw of 0.125 lands at half the radius.
                local = direction * shape.radius * std::cbrt(random_.Value());
                break;
            }
            case Shape::Box:
                local = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                         random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
                break;
        }
        local += shape.offset;
        Particle p;
        // The floor keeps age / lifetime from dividing by zero. The order of the draws from here
        // on is part of what a seed reproduces, so adding or moving one changes the look of seeded
        // effects.
        p.lifetime = std::max(Pick(random_, main.startLifetime), 1e-3f);
        p.startSize = Pick(random_, main.startSize);
        p.rotation = Pick(random_, main.startRotation);
        p.rotationSpeed = Pick(random_, main.rotationSpeed);
        // With four palette colours, a draw of 0.7 gives 2.8 and so entry 2. The min guards
        // against the product rounding up to the palette's size.
        p.startColor =
            main.startColorPalette.empty()
                ? Pick(random_, main.startColor)
                : main.startColorPalette[std::min(
                      main.startColorPalette.size() - 1,
                      static_cast<size_t>(random_.Value() * static_cast<float>(main.startColorPalette.size())))];
        const float speed = Pick(random_, main.startSpeed);
        if (world) {
            // Spread the frame's particles along the path the emitter took during it and
            // age each by the part of the frame it has already lived, so a fast car leaves
            // an even stream instead of one clump per frame.
            const float f = count > 0 ? static_cast<float>(k + 1) / static_cast<float>(count) : 1.0f;
            const glm::vec3 origin = fromPosition + (here - fromPosition) * f;
            p.position = origin + rotation * (local * scale);
            p.velocity = rotation * direction * speed;
            const float head = (1.0f - f) * frameSeconds;
            p.age = head;
            p.position += p.velocity * head;
        } else {
            // No spreading here: local particles follow the emitter, and its transform is applied
            // when they are drawn.
            p.position = local;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // An idle emitter has nothing to move; skipping it spares the world-position read, which
    // adds up on a car that carries a score of them. Distance emission starts afresh at Play.
    if (!playing_ && particles_.empty()) {
        hasLastPosition_ = false;
        return;
    }
    const glm::vec3 here = transform().Position();
    if (!hasLastPosition_) {
        lastPosition_ = here;
        hasLastPosition_ = true;
    }
    // Returns before lastPosition_ is updated, so distance covered during a zero-length step still
    // counts in the next one.
    if (seconds <= 0.0f) return;

    const glm::vec3 gravity = kGravity * main.gravityModifier;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops a long step from turning
    // particles around.
    const float keep = std::max(0.0f, 1.0f - main.drag * seconds);
    glm::vec3 localGravity = gravity;
    // Local velocities live in the emitter's frame, so gravity is rotated into it; otherwise a
    // tilted emitter's particles would fall sideways.
    if (main.simulationSpace == SimulationSpace::Local) localGravity = glm::inverse(transform().Rotation()) * gravity;
    // Survivors are packed to the front in their old order. The write position can't pass the read
    // position, so no unread particle is overwritten.
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + localGravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.rotationSpeed * seconds;
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    if (playing_ && emitting_) {
        time_ += seconds;
        if (emission.enabled) {
            // Fractions carry over between frames: 10 per second at 0.016 s adds 0.16 a step, so
            // the first particle comes on the seventh step and 0.12 remains.
            rateAccumulator_ += emission.rateOverTime * seconds;
            rateAccumulator_ += emission.rateOverDistance * glm::length(here - lastPosition_);
            int count = static_cast<int>(rateAccumulator_);
            rateAccumulator_ -= static_cast<float>(count);
            // The flags must match the burst list in length, which can change while playing, or
            // the loop would index past them.
            if (burstFired_.size() != emission.bursts.size()) burstFired_.assign(emission.bursts.size(), false);
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                // Uses the clock before it wraps, so a burst close to the end still fires in the
                // step that crosses the duration. Bursts timed at or beyond the duration don't
                // fire.
                if (!burstFired_[b] && time_ >= emission.bursts[b].time && emission.bursts[b].time < main.duration) {
                    burstFired_[b] = true;
                    count += emission.bursts[b].count;
                }
            }
            // Comes after the move loop because Spawn already gives world-space particles their
            // share of this frame; moving them again would count it twice.
            Spawn(count, lastPosition_, seconds);
        }
        if (time_ >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot so loops don't drift: a time of 1.02 with duration 1
                // restarts at 0.02. A zero duration skips fmod, which would return NaN.
                time_ = main.duration > 0.0f ? std::fmod(time_, main.duration) : 0.0f;
                burstFired_.assign(emission.bursts.size(), false);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
    lastPosition_ = here;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == SimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    // A particle born with a head start can already be past its lifetime until the next Simulate
    // removes it, hence the clamp.
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return Multiply(p.startColor, Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The curve scales the start size: a size of 2 with start 1 and end 0 is 1 at half its life.
    return p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

// Adds six vertices per particle to out without clearing what is there. It reuses the member
// order_ as scratch space despite being const, so two threads must not call it on the same system
// at once.
void ParticleSystem::AppendBillboards(const glm::vec3& cameraPosition, const glm::vec3& cameraRight,
                                      const glm::vec3& cameraUp, std::vector<ColoredVertex>& out) const {
    if (particles_.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const glm::mat4 toWorld = local ? transform().LocalToWorldMatrix() : glm::mat4(1.0f);
    order_.resize(particles_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::vector<float> distance;
    // Alpha blending depends on draw order, so these particles go farthest first. Squared distance
    // sorts the same and saves the root. Other blend modes keep the stored order.
    if (render.blend == BlendMode::Alpha) {
        distance.resize(particles_.size());
        for (size_t i = 0; i < particles_.size(); ++i) {
            const glm::vec3 p =
                local ? glm::vec3(toWorld * glm::vec4(particles_[i].position, 1.0f)) : particles_[i].position;
            const glm::vec3 d = p - cameraPosition;
            distance[i] = glm::dot(d, d);
        }
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return distance[a] > distance[b]; });
    }
    out.reserve(out.size() + particles_.size() * 6);
    for (uint32_t i : order_) {
        const Particle& p = particles_[i];
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const float half = CurrentSize(p) * 0.5f;
        const Color c = CurrentColor(p);
        const glm::vec4 rgba{c.r, c.g, c.b, c.a};
        glm::vec3 right;
        glm::vec3 up;
        if (render.mode == RenderMode::Stretched) {
            // The zero w leaves out the emitter's translation, which must not affect a velocity.
            const glm::vec3 velocity = local ? glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f)) : p.velocity;
            const float speed = glm::length(velocity);
            // A particle almost at rest has no usable direction, so its streak stands along the
            // camera's up.
            glm::vec3 along = speed > 1e-5f ? velocity / speed : cameraUp;
            // The streak lies in the view plane, across the line of sight.
            glm::vec3 across = glm::cross(along, centre - cameraPosition);
            const float acrossLength = glm::length(across);
            // The cross product vanishes when the particle flies straight along the line of sight;
            // the camera's right then stands in.
            across = acrossLength > 1e-6f ? across / acrossLength : cameraRight;
            // Size 0.2 with lengthScale 2, plus speed 5 with velocityScale 0.1, gives a streak 0.9
            // long, half on either side of the centre.
            const float length = CurrentSize(p) * render.lengthScale + speed * render.velocityScale;
            right = across * half;
            up = along * (length * 0.5f);
        } else {
            // The rotation is in degrees and turns right towards up: at 90, right becomes the
            // camera's up and up its negative right.
            const float a = p.rotation * std::numbers::pi_v<float> / 180.0f;
            right = (cameraRight * std::cos(a) + cameraUp * std::sin(a)) * half;
            up = (cameraUp * std::cos(a) - cameraRight * std::sin(a)) * half;
        }
        const ColoredVertex v00{centre - right - up, {0, 0}, rgba};
        const ColoredVertex v10{centre + right - up, {1, 0}, rgba};
        const ColoredVertex v11{centre + right + up, {1, 1}, rgba};
        const ColoredVertex v01{centre - right + up, {0, 1}, rgba};
        // Two triangles sharing the v00-v11 diagonal, written out in full because the list has no
        // indices.
        out.insert(out.end(), {v00, v01, v11, v00, v11, v10});
    }
}

}  // namespace engine

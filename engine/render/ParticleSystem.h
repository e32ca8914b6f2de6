#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ColoredVertex.h"
#include "engine/render/ParticleRandom.h"

namespace engine {

class Texture;

// One live particle. Position and velocity are in world space, or in the emitter's space
// when it simulates locally.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;       // degrees about the view axis
    float rotationSpeed = 0.0f;  // degrees per second
    Color startColor;
};

// Smoke, exhaust puffs, flames, confetti, sparks: particles emitted from a shape on the
// object, moved by their velocity, gravity and drag, and drawn as camera-facing quads.
// Simulation runs in Update on scaled time, with or without a renderer; drawing only
// reads the particles. Random draws come from the system's own stream, seeded from
// engine::Random, so a run repeats exactly for a seed.
class ParticleSystem : public Component {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        Range(float v = 0.0f) : min(v), max(v) {}
        Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct ColorRange {
        Color min = Color::white;
        Color max = Color::white;
        ColorRange(Color c = Color::white) : min(c), max(c) {}
        ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    };
    enum class SimulationSpace { World, Local };
    enum class Shape {
        Cone,    // from a disk of `radius` across local z, spreading up to `angle` degrees around +z
        Sphere,  // from inside a ball of `radius`, outwards
        Box,     // from inside `boxSize`, along +z
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        Range startLifetime{1.5f};
        Range startSpeed{2.0f};
        Range startSize{0.5f};
        Range startRotation{0.0f};  // degrees
        Range rotationSpeed{0.0f};  // degrees per second
        ColorRange startColor;
        // When not empty, each particle takes one of these at random instead (confetti).
        std::vector<Color> startColorPalette;
        // Multiples of the world's gravity (9.81 m/s² down).
        float gravityModifier = 0.0f;
        // Fraction of the speed lost per second.
        float drag = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::World;
        int maxParticles = 500;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };
    // The emission switch: game code keeps a pointer to it (or to the system) and turns
    // emission on and off without stopping the system.
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;     // particles per second
        float rateOverDistance = 0.0f;  // particles per metre the emitter moves
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        Shape shape = Shape::Cone;
        float angle = 25.0f;  // degrees
        float radius = 0.25f;
        glm::vec3 boxSize{1.0f};
        glm::vec3 offset{0.0f};  // in the emitter's space
    };
    // Multiplies the start colour from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white;
        Color end{1.0f, 1.0f, 1.0f, 0.0f};
    };
    // Multiplies the start size from `start` at birth to `end` at death.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 1.0f;
    };
    enum class RenderMode {
        Billboard,  // square quads facing the camera
        Stretched,  // quads drawn out along the velocity: sparks, speed lines
    };
    struct RenderModule {
        RenderMode mode = RenderMode::Billboard;
        // Stretched: length = size × lengthScale + speed × velocityScale.
        float lengthScale = 2.0f;
        float velocityScale = 0.0f;
        BlendMode blend = BlendMode::Alpha;
        std::shared_ptr<Texture> texture;  // none = the soft round dot
        bool fogged = true;
        // Metres over which particles fade where they cut into surfaces; 0 = hard edges.
        float softness = 0.6f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RenderModule render;
    // 0 = take one from engine::Random when the system first needs it.
    uint32_t randomSeed = 0;

    // Starts (or restarts a finished) playback; children's systems too unless told not to.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds`; Update calls it with the frame time.
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] bool IsEmitting() const { return playing_ && emitting_; }
    // Playing or with particles still alive.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    [[nodiscard]] float PlaybackTime() const { return time_; }

    [[nodiscard]] glm::vec3 WorldPosition(const Particle& p) const;
    [[nodiscard]] Color CurrentColor(const Particle& p) const;
    [[nodiscard]] float CurrentSize(const Particle& p) const;

    // Appends two triangles per particle facing a camera with the given world axes (or drawn
    // out along their velocity); alpha-blended systems are sorted far to near from
    // `cameraPosition`.
    void AppendBillboards(const glm::vec3& cameraPosition, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                          std::vector<ColoredVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureSeeded();
    void Spawn(int count, const glm::vec3& fromPosition, float frameSeconds);

    std::vector<Particle> particles_;
    ParticleRandom random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    std::vector<bool> burstFired_;
    glm::vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    mutable std::vector<uint32_t> order_;
};

}  // namespace engine

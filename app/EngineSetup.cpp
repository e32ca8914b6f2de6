/*
 * Fits a world with the same engine subsystems in the same order for both run modes.
 */
#include "app/EngineSetup.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"

namespace app {

void AddEngineSubsystems(engine::World& world, RunMode mode) {
    world.AddSubsystem<engine::Input>();
    engine::PhysicsWorld::Of(world);
    world.AddSubsystem<engine::TweenRunner>();
    world.AddSubsystem<engine::UiSystem>(world);
    engine::AudioDevice::Settings audio;
    // A headless run still gets an audio device, so the set of subsystems stays the same; only its
    // output is silent.
    audio.output =
        mode == RunMode::Headless ? engine::AudioDevice::Output::Silent : engine::AudioDevice::Output::Default;
    world.AddSubsystem<engine::AudioDevice>(audio);
}

}  // namespace app

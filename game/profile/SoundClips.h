#pragma once

namespace engine {
class World;
}

namespace game {

// Puts the clip of every sound effect into `world.Assets()` under its resource name
// ("Sounds/Race Countdown" …). The game ships no sound files, so the clips are synthesized;
// a clip already registered under a name is left as it is.
void RegisterSoundClips(engine::World& world);

}  // namespace game

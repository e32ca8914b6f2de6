#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The scene object that plays the sound effects. The first one created survives every scene
// load and fills the session's registry (GameSession::audio) once; the copies later scene
// loads create remove themselves.
class GameAudioSource : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game

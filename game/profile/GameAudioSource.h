#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The scene object that plays the sound effects. The first one created survives every scene
// load and fills the registry once per run; the copies later scene loads create remove
// themselves.
class GameAudioSource : public engine::Component {
public:
    static inline GameAudioSource* instance = nullptr;

    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game

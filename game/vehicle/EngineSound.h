#pragma once

namespace game {

// The engine note of the player's car as plain maths, so the rules can be checked without a
// sound card: one call per frame moves the looping source's pitch and volume.
//
// Pitch follows the car's place in the engaged gear's speed band, dips while a shift is under
// way and sits on a low note below the band; with no gear engaged it settles on the idle note.
class EngineSound {
public:
    // The car's sound state that lives from frame to frame (the fields the knob and the
    // finish write are on the car; these are the sound's own).
    struct State {
        // Pitch multiplier: 1 normally, sinking towards 0.75 during a shift.
        float engineSoundFactor = 0.0f;
        // KMh clamped into the engaged gear's band.
        float velxCurrentRPM = 0.0f;
        // Pitch the speed asks for this frame, before clamping.
        float nextPitchAUD = 0.0f;
        // Pitch the source follows.
        float pitchAUD = 1.0f;
        // How fast the pitch follows its target, per second; drops to 0.5 below the band.
        float speedLerpSound = 1.0f;
    };

    // What the car knows this frame.
    struct Inputs {
        int gear = 0;
        float kmh = 0.0f;
        // The engaged gear's band in km/h (ignored in neutral).
        float bandLowKmh = 0.0f;
        float bandHighKmh = 0.0f;
        // Highest pitch, and the scale of the pitch curve.
        float topPitch = 3.5f;
        bool shifting = false;     // changinGearsAuto
        bool running = false;      // theEngineIsRunning
        bool idleAllowed = false;  // enableEngineSound
        float engineInput = 0.0f;
        float verticalInput = 0.0f;
        float dt = 0.0f;
        bool hasClip = true;
    };

    // The looping source's two controls.
    struct Voice {
        float volume = 0.0f;
        float pitch = 1.0f;
    };

    static constexpr float kLowNote = 0.85f;
    static constexpr float kIdleNote = 0.7f;
    static constexpr float kShiftFactor = 0.75f;
    static constexpr float kFollowRate = 5.0f;
    static constexpr float kSlowFollowRate = 0.5f;

    // The whole frame: with the sound setting off the source is silenced and nothing else moves.
    // With it on, the volume carries on from last frame's value, so the fades below play out
    // over several frames instead of restarting from full volume every frame.
    static void FrameStep(bool soundOn, State& state, const Inputs& in, Voice& voice);
    // The pitch and volume rules alone.
    static void Sounds(State& state, const Inputs& in, Voice& voice);
};

}  // namespace game

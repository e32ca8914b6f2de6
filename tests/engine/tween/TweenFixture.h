#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

// A headless world with a tween runner. Frames are a binary fraction of a second, so that
// frame times add up exactly and a tween ends on the frame its duration says.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    // Runs whole frames covering `seconds`.
    void Run(float seconds, float frame = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) world.Tick(frame);
    }

    World world;
    TweenRunner& runner = world.AddSubsystem<TweenRunner>();
};

}  // namespace engine::test

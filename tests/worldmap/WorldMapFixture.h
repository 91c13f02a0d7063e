#pragma once

#include <gtest/gtest.h>

#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace cf::test {

/// A fresh process and an engine with one loaded scene.
struct WorldMapLevel {
    WorldMapLevel() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    /// Steps `dt` frames until `seconds` more of unscaled time have passed.
    void RunFor(float seconds, float dt = 0.01f) {
        const float end = engine.GetTime().UnscaledTime() + seconds;
        while (engine.GetTime().UnscaledTime() < end - dt * 0.5f) {
            engine.Step(dt);
        }
    }

    Engine engine;
};

}  // namespace cf::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceWrapper.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "support/SilentClip.h"
#include "support/TestLevel.h"

namespace cf::test {

/// A fresh process and engine with the settings loaded from an empty store (everything on).
/// Frames are 0.03 s, so the 0.1 s spacing lets a queued sound out on the fourth frame.
class FeedbackFixture : public LevelTest {
protected:
    static constexpr float kFrame = 0.03f;

    FeedbackFixture() { WorldGameSettingsHandler::Initialize(); }

    /// On the current engine, which a test may replace with a fresh one: a manager with the tags
    /// "Shoot", "Coin", "SpawnCoins" and "Powerup", an effects source and a click source whose
    /// wrapper draws its pitch from 0.9 to 1.1.
    AudioManager& MakeManager(AudioManagerSettings settings = {}) {
        for (const char* tag : {"Shoot", "Coin", "SpawnCoins", "Powerup"}) {
            settings.allClips.push_back({tag, SilentClip(tag)});
        }
        Engine& e = Engine::Current();
        e.BeginBuild();
        GameObject& root = e.CreateObject("AudioManager");
        AudioManager& manager = root.AddComponent<AudioManager>(std::move(settings));
        GameObject& effects = e.CreateObject("Effects", &root);
        manager.SetSource(&effects.AddComponent<AudioSource>());
        GameObject& click = e.CreateObject("BlockClick", &root);
        click.AddComponent<AudioSource>().SetClip(SilentClip("Click"));
        AudioSourceWrapperSettings wrapper;
        wrapper.randomizePitch = true;
        wrapper.doOverwriteSound = true;
        wrapper.pitchRange = {0.9f, 1.1f};
        manager.SetBlockClickWrapper(&click.AddComponent<AudioSourceWrapper>(wrapper));
        e.EndBuild();
        return manager;
    }

    /// Frames of the current engine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Current().Step(kFrame);
        }
    }

    RecordingAudioBackend& Backend() {
        return dynamic_cast<RecordingAudioBackend&>(Audio().Backend());
    }
};

}  // namespace cf::test

#include "content/templates/FeedbackTemplates.h"

#include <string>
#include <utility>

#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceWrapper.h"
#include "feedback/HapticManager.h"
#include "feedback/TapFeedback.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace cf {

Template MakeAudioManagerTemplate(FeedbackMix mix) {
    return Template("AudioManager", [mix](GameObject& root) {
        Engine& engine = Engine::Current();
        const SoundBankSettings& s = mix.sounds;
        AudioManagerSettings settings;
        settings.musicVolumeDefault = mix.musicVolume;
        settings.currentMusicClip = MakeMusicLoopClip("Music", s);
        settings.allClips = {
            {"Shoot", MakeEffectClip("Shoot", SoundEffect::Whoosh, s)},
            {"Powerup", MakeEffectClip("Powerup", SoundEffect::Arpeggio, s)},
            {"BlockHit", MakeEffectClip("BlockHit", SoundEffect::Tick, s)},
            {"BlockBreak", MakeEffectClip("BlockBreak", SoundEffect::Crunch, s)},
            {"SpawnCoins", MakeEffectClip("SpawnCoins", SoundEffect::Sparkle, s)},
            {"Coin", MakeEffectClip("Coin", SoundEffect::Ding, s)},
        };
        AudioManager& manager = root.AddComponent<AudioManager>(std::move(settings));

        GameObject& effects = engine.CreateObject("SoundEffects", &root);
        AudioSource& effectsSource = effects.AddComponent<AudioSource>();
        effectsSource.SetVolume(mix.effectsVolume);
        manager.SetSource(&effectsSource);

        GameObject& click = engine.CreateObject("BlockClick", &root);
        AudioSource& clickSource = click.AddComponent<AudioSource>();
        clickSource.SetClip(MakeEffectClip("BlockClick", SoundEffect::Pop, s));
        clickSource.SetVolume(mix.clickVolume);
        AudioSourceWrapperSettings wrapper;
        wrapper.randomizePitch = true;
        wrapper.doOverwriteSound = true;
        wrapper.pitchRange = mix.clickPitchRange;
        manager.SetBlockClickWrapper(&click.AddComponent<AudioSourceWrapper>(wrapper));

        engine.DontDestroyOnLoad(root);
    });
}

Template MakeHapticManagerTemplate() {
    return Template("HapticManager", [](GameObject& root) {
        root.AddComponent<HapticManager>();
        Engine::Current().DontDestroyOnLoad(root);
    });
}

Template MakeTapFeedbackTemplate() {
    return Template("TapFeedback", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kTapFeedback);
        TapFeedbackSettings settings;
        // Enough for quick taps: a ring finishes before its turn comes round again.
        constexpr int kRings = 4;
        for (int i = 0; i < kRings; ++i) {
            GameObject& ring = Child(root, "TapRing" + std::to_string(i));
            Place(ring, {0.0f, 0.0f}, {0.0f, 0.0f}, {96.0f, 96.0f});
            Image& image = Fill(ring, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, false);
            image.sprite = "TapRing";
            ring.SetActive(false);
            settings.rings.push_back(Ref<Image>(&image));
        }
        root.AddComponent<TapFeedback>(std::move(settings));
    });
}

}  // namespace cf

#include "content/FeedbackTemplates.h"

#include <utility>

#include "feedback/AudioManager.h"
#include "feedback/AudioSourceWrapper.h"
#include "feedback/HapticManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace cf {

Template MakeAudioManagerTemplate(FeedbackMix mix) {
    return Template("AudioManager", [mix](GameObject& root) {
        Engine& engine = Engine::Current();
        const SoundBankSettings& s = mix.sounds;
        AudioManagerSettings settings;
        settings.musicVolumeDefault = mix.musicVolume;
        settings.currentMusicClip = MakeWavClip("Music", SynthesizeMusicLoop(s));
        settings.allClips = {
            {"Shoot", MakeWavClip("Shoot", SynthesizeWhoosh(s))},
            {"Powerup", MakeWavClip("Powerup", SynthesizeArpeggio(s))},
            {"BlockHit", MakeWavClip("BlockHit", SynthesizeTick(s))},
            {"BlockBreak", MakeWavClip("BlockBreak", SynthesizeCrunch(s))},
            {"SpawnCoins", MakeWavClip("SpawnCoins", SynthesizeSparkle(s))},
            {"Coin", MakeWavClip("Coin", SynthesizeDing(s))},
        };
        AudioManager& manager = root.AddComponent<AudioManager>(std::move(settings));

        GameObject& effects = engine.CreateObject("SoundEffects", &root);
        AudioSource& effectsSource = effects.AddComponent<AudioSource>();
        effectsSource.SetVolume(mix.effectsVolume);
        manager.SetSource(&effectsSource);

        GameObject& click = engine.CreateObject("BlockClick", &root);
        AudioSource& clickSource = click.AddComponent<AudioSource>();
        clickSource.SetClip(MakeWavClip("BlockClick", SynthesizePop(s)));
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

}  // namespace cf

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cf {

/// Mono 16-bit sound as synthesised, before any device sees it.
struct PcmSound {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

/// Authored shape of the game's synthesised sounds. Lengths in seconds; `peak` is the loudest
/// sample as a share of full scale, kept below 1 so that overlapping voices have headroom.
struct SoundBankSettings {
    int sampleRate = 22050;
    float peak = 0.7f;
    float popSeconds = 0.09f;
    float popHz = 660.0f;
    float arpeggioNoteSeconds = 0.09f;
    float arpeggioTailSeconds = 0.25f;
    float tickSeconds = 0.035f;
    float whooshSeconds = 0.16f;
    float crunchSeconds = 0.22f;
    float dingSeconds = 0.3f;
    float sparkleSeconds = 0.35f;
    float musicBeatsPerMinute = 92.0f;
    int musicBars = 4;
    float musicPeak = 0.45f;
};

/// The game has no recorded sounds: each of these builds one from oscillators and seeded
/// noise, the same samples every time.

/// A soft round pop with a quick downward bend: the cube capture.
PcmSound SynthesizePop(const SoundBankSettings& settings);
/// A bright rising major arpeggio with a ringing top note: victory and powerups.
PcmSound SynthesizeArpeggio(const SoundBankSettings& settings);
/// A short dry knock.
PcmSound SynthesizeTick(const SoundBankSettings& settings);
/// Band-limited noise swept downward with a pitched thump underneath: a shot.
PcmSound SynthesizeWhoosh(const SoundBankSettings& settings);
/// A noisy crackle that decays over a low body: something breaking.
PcmSound SynthesizeCrunch(const SoundBankSettings& settings);
/// A bell-like two-partial ding: a coin.
PcmSound SynthesizeDing(const SoundBankSettings& settings);
/// Three quick rising dings: coins appearing.
PcmSound SynthesizeSparkle(const SoundBankSettings& settings);
/// `musicBars` bars of four beats over a I–vi–IV–V progression with a soft bass, shaped so
/// that its end runs straight into its start when looped.
PcmSound SynthesizeMusicLoop(const SoundBankSettings& settings);
/// The music loop as a clip that is synthesised only when a device first plays it.
std::shared_ptr<const AudioClip> MakeMusicLoopClip(std::string name,
                                                   const SoundBankSettings& settings);

/// The short sounds above, by name.
enum class SoundEffect { Pop, Arpeggio, Tick, Whoosh, Crunch, Ding, Sparkle };
/// One of them as a clip that is synthesised only when a device first plays it, so that a
/// headless boot makes none.
std::shared_ptr<const AudioClip> MakeEffectClip(std::string name, SoundEffect effect,
                                                const SoundBankSettings& settings);

/// The sound as the bytes of a RIFF WAV file (PCM, mono, 16-bit little-endian).
std::vector<std::uint8_t> EncodeWav(const PcmSound& sound);
/// A clip whose data is the WAV image of `sound` (a `std::vector<std::uint8_t>`), which the
/// mixer backend decodes.
std::shared_ptr<const AudioClip> MakeWavClip(std::string name, const PcmSound& sound);

}  // namespace cf

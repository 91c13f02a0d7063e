/*
 * Synthesises sounds into a float canvas and packages them as WAV clips. Each `Synthesize`
 * function mixes tones and filtered noise into a `Canvas`, then `Finish` fades the ends, scales to
 * the wanted peak and converts to 16-bit samples. `EncodeWav` turns these into file bytes. The
 * clip makers either encode at once or store a callback that synthesises on demand; in the second
 * case the length is computed up front, so it must come from the same duration formula as the
 * synthesis.
 */
#include "feedback/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace cf {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Every sound fades in and out over at least this long, so no voice starts or stops on a step.
constexpr float kEdgeSeconds = 0.003f;

// Rounds to the nearest sample and turns a negative length into zero. At 22050 Hz, 0.035 s is
// 771.75 and becomes 772 samples. `LazyClip` uses the same function, so the length it announces
// matches the canvas.
std::size_t SampleCount(int sampleRate, float seconds) {
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * sampleRate)));
}

/// A float buffer being drawn into, at the settings' rate.
struct Canvas {
    int rate = 0;
    std::vector<float> data;

    Canvas(int sampleRate, float seconds)
        : rate(sampleRate), data(SampleCount(sampleRate, seconds)) {}

    float Time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    float Seconds() const { return static_cast<float>(data.size()) / static_cast<float>(rate); }
};

// Equal temperament: twelve semitones double the frequency. `Note(3)` is about 523 Hz and
// `Note(-9)` about 262 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

/// A struck tone at `start`: sine partials at `hz` times each ratio, decaying with `tau`,
/// brought to silence at `start + length` so nothing is cut off mid-swing.
void Strike(Canvas& c, float start, float length, float hz, float tau, float gain,
            std::initializer_list<std::array<float, 2>> partials = {{1.0f, 1.0f}}) {
    // The clamp comes before the cast because converting a negative float to an unsigned type is
    // undefined.
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * c.rate);
    const auto last = std::min(c.data.size(), static_cast<std::size_t>((start + length) * c.rate));
    for (std::size_t i = first; i < last; ++i) {
        const float t = c.Time(i) - start;
        const float attack = std::min(1.0f, t / kEdgeSeconds);
        // Falls in a straight line to zero at `length`. The exponential alone would still be above
        // zero there and would end in a click.
        const float tail = 1.0f - t / length;
        float v = 0.0f;
        for (const auto& [ratio, amp] : partials) {
            // Time can go straight into the sine because the pitch is constant. Sounds whose pitch
            // moves have to accumulate a phase instead.
            v += amp * std::sin(kTwoPi * hz * ratio * t);
        }
        // Adds to the canvas, so struck notes may overlap each other and any noise already drawn.
        c.data[i] += gain * v * attack * tail * std::exp(-t / tau);
    }
}

/// Silence at both ends, then the loudest sample at `peak` of full scale.
PcmSound Finish(Canvas& c, float peak) {
    // At 22050 Hz this is 66 + 1 = 67 samples. The cap at half the canvas keeps the two ramps from
    // overlapping, and an empty canvas gives zero, so the loop below never indexes it.
    const std::size_t edge =
        std::min(c.data.size() / 2, static_cast<std::size_t>(kEdgeSeconds * c.rate) + 1);
    for (std::size_t i = 0; i < edge; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(edge);
        c.data[i] *= ramp;
        c.data[c.data.size() - 1 - i] *= ramp;
    }
    // Measured after the fades, so the peak refers to what is really output. Because of this
    // scaling, the gains used while drawing matter only relative to each other: doubling all of
    // them changes nothing.
    float loudest = 0.0f;
    for (float v : c.data) {
        loudest = std::max(loudest, std::abs(v));
    }
    // A silent canvas gets scale zero rather than a division by zero. With `peak` 0.7 and a
    // loudest sample of 2.0, the scale is 22936.9 / 2 = 11468, and the clamp on `peak` keeps every
    // result within 16 bits.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    PcmSound out;
    out.sampleRate = c.rate;
    out.samples.reserve(c.data.size());
    for (float v : c.data) {
        out.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
    }
    return out;
}

/// Seeded white noise through a one-pole low-pass whose cutoff moves from `fromHz` to `toHz`.
void SweptNoise(Canvas& c, float fromHz, float toHz, float tau, float gain, unsigned seed) {
    std::minstd_rand noise(seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    float state = 0.0f;
    const float seconds = c.Seconds();
    for (std::size_t i = 0; i < c.data.size(); ++i) {
        const float t = c.Time(i);
        // Moves by equal ratios rather than equal steps, so both ends must be above zero. From
        // 6000 to 700 Hz the midpoint is about 2049 Hz, not 3350.
        const float cutoff = fromHz * std::pow(toHz / fromHz, t / seconds);
        // Share of the distance to the new noise value covered in one sample. At 22050 Hz a 6000
        // Hz cutoff gives about 0.82 and a 700 Hz one about 0.18; it stays between 0 and 1 for a
        // positive cutoff, which keeps the filter stable.
        const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(c.rate));
        state += alpha * (white(noise) - state);
        c.data[i] += gain * state * std::exp(-t / tau);
    }
}

}  // namespace

PcmSound SynthesizePop(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.popSeconds);
    // The pitch drops from 1.6 times the note into it within the first 25 ms: a "bloop".
    float phase = 0.0f;
    for (std::size_t i = 0; i < c.data.size(); ++i) {
        const float t = c.Time(i);
        const float hz = s.popHz * (1.0f + 0.6f * std::exp(-t / 0.012f));
        // Sums the frequency sample by sample, because `sin(2πft)` with a changing `f` would not
        // sound at `f`. With `popHz` 660 the pitch starts at 1056 Hz and is near 806 Hz after 12
        // ms.
        phase += kTwoPi * hz / static_cast<float>(c.rate);
        const float body = std::sin(phase) + 0.25f * std::sin(2.0f * phase);
        c.data[i] = body * std::min(1.0f, t / kEdgeSeconds) * std::exp(-t / 0.022f);
    }
    return Finish(c, s.peak);
}

namespace {
constexpr std::array<int, 4> kArpeggioNotes = {3, 7, 10, 15};  // C5 E5 G5 C6

// Shared by the synthesis and the clip's announced length. The defaults give 4 × 0.09 + 0.25 =
// 0.61 s.
float ArpeggioSeconds(const SoundBankSettings& s) {
    return s.arpeggioNoteSeconds * static_cast<float>(kArpeggioNotes.size()) +
           s.arpeggioTailSeconds;
}
}  // namespace

PcmSound SynthesizeArpeggio(const SoundBankSettings& s) {
    const float seconds = ArpeggioSeconds(s);
    Canvas c(s.sampleRate, seconds);
    for (std::size_t n = 0; n < kArpeggioNotes.size(); ++n) {
        const float start = s.arpeggioNoteSeconds * static_cast<float>(n);
        const bool top = n + 1 == kArpeggioNotes.size();
        // Each note rings to the end of the canvas instead of stopping at the next one. The last
        // starts at 0.27 s with the defaults and decays more slowly, so it is what remains in the
        // tail.
        Strike(c, start, seconds - start, Note(kArpeggioNotes[n]), top ? 0.14f : 0.08f, 1.0f,
               {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.12f}});
    }
    return Finish(c, s.peak);
}

PcmSound SynthesizeTick(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.tickSeconds);
    // The 2.3 ratio is not a whole number, which makes the tone knock rather than sing.
    // `c.Seconds()` is the rounded length, so the tail reaches zero where the canvas ends.
    Strike(c, 0.0f, c.Seconds(), 1800.0f, 0.006f, 1.0f, {{1.0f, 1.0f}, {2.3f, 0.4f}});
    // Decays faster than the tone, leaving the noise as a brief contact sound at the front.
    SweptNoise(c, 5000.0f, 3000.0f, 0.004f, 0.5f, 7u);
    return Finish(c, s.peak);
}

PcmSound SynthesizeWhoosh(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.whooshSeconds);
    SweptNoise(c, 6000.0f, 700.0f, 0.05f, 1.0f, 11u);
    float phase = 0.0f;
    for (std::size_t i = 0; i < c.data.size(); ++i) {
        const float t = c.Time(i);
        // The thump slides from 200 Hz towards 90 Hz and is near 130 Hz after 20 ms.
        phase += kTwoPi * (90.0f + 110.0f * std::exp(-t / 0.02f)) / static_cast<float>(c.rate);
        c.data[i] += 0.6f * std::sin(phase) * std::exp(-t / 0.03f);
    }
    return Finish(c, s.peak);
}

PcmSound SynthesizeCrunch(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.crunchSeconds);
    SweptNoise(c, 3500.0f, 900.0f, 0.06f, 1.0f, 23u);
    // Grains: the noise is gated in short random bursts, which reads as crackle.
    std::minstd_rand grains(5u);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // 132 samples at 22050 Hz. The loop below steps by this amount, so the rate must be at least
    // 167 Hz for it to be above zero.
    const auto grain = static_cast<std::size_t>(0.006f * c.rate);
    for (std::size_t i = 0; i < c.data.size(); i += grain) {
        // Between 0.25 and 1, so a weak grain is quieter but not silent.
        const float gate = 0.25f + 0.75f * chance(grains);
        for (std::size_t k = i; k < std::min(c.data.size(), i + grain); ++k) {
            c.data[k] *= gate;
        }
    }
    // Added after the gating so that the low body stays smooth under the crackle.
    Strike(c, 0.0f, c.Seconds(), 120.0f, 0.05f, 0.7f);
    return Finish(c, s.peak);
}

PcmSound SynthesizeDing(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.dingSeconds);
    // About 1319 Hz with a second partial near 3639 Hz; the uneven ratio gives the bell colour.
    Strike(c, 0.0f, c.Seconds(), Note(19), 0.09f, 1.0f, {{1.0f, 1.0f}, {2.76f, 0.35f}});
    return Finish(c, s.peak);
}

PcmSound SynthesizeSparkle(const SoundBankSettings& s) {
    Canvas c(s.sampleRate, s.sparkleSeconds);
    const std::array<int, 3> notes = {15, 19, 22};  // C6 E6 G6
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const float start = 0.06f * static_cast<float>(n);
        // Notes start 60 ms apart and all ring to the end of the canvas, so they overlap. One that
        // would start beyond a shortened canvas draws nothing.
        Strike(c, start, c.Seconds() - start, Note(notes[n]), 0.07f, 1.0f,
               {{1.0f, 1.0f}, {2.76f, 0.25f}});
    }
    return Finish(c, s.peak);
}

namespace {
// The floor of one beat per minute rules out a zero or negative tempo. At 92 a beat lasts 0.652 s,
// a bar 2.609 s and four bars 10.43 s.
float MusicBeatSeconds(const SoundBankSettings& s) {
    return 60.0f / std::max(1.0f, s.musicBeatsPerMinute);
}
int MusicBars(const SoundBankSettings& s) {
    return std::max(1, s.musicBars);
}
}  // namespace

PcmSound SynthesizeMusicLoop(const SoundBankSettings& s) {
    const float beat = MusicBeatSeconds(s);
    const float bar = 4.0f * beat;
    const int bars = MusicBars(s);
    Canvas c(s.sampleRate, bar * static_cast<float>(bars));
    // Semitones from A4: C major, A minor, F major, G major.
    const std::array<std::array<int, 3>, 4> chords = {{
        {-9, -5, -2},
        {-12, -9, -5},
        {-16, -12, -9},
        {-14, -10, -7},
    }};
    for (int b = 0; b < bars; ++b) {
        // Wraps round, so a fifth bar is C major again. The loop resolves evenly when the number
        // of bars is a multiple of four.
        const auto& chord = chords[static_cast<std::size_t>(b) % chords.size()];
        const float start = bar * static_cast<float>(b);
        // A slow pad under the bar, gone by the bar line so the next chord starts clean.
        const auto first = static_cast<std::size_t>(start * c.rate);
        const auto last = std::min(c.data.size(), static_cast<std::size_t>((start + bar) * c.rate));
        for (std::size_t i = first; i < last; ++i) {
            const float t = c.Time(i) - start;
            // Rises over 0.25 s and falls over the last 0.3 s. The pad is therefore silent at both
            // ends of each bar, including the point where the loop joins.
            const float swell = std::min(1.0f, t / 0.25f) * std::min(1.0f, (bar - t) / 0.3f);
            float v = 0.0f;
            for (int note : chord) {
                v += std::sin(kTwoPi * Note(note) * t);
            }
            c.data[i] += 0.12f * swell * v;
        }
        // Bass on beats one and three, an octave below the root.
        for (int k = 0; k < 2; ++k) {
            // Each note lasts two beats and its tail reaches zero as the next begins, so the bass
            // does not spill over the bar line either. In the C major bar it sounds at about 131
            // Hz.
            Strike(c, start + 2.0f * beat * static_cast<float>(k), 2.0f * beat, Note(chord[0] - 12),
                   0.35f, 0.45f, {{1.0f, 1.0f}, {2.0f, 0.2f}});
        }
        // A gentle pluck up and down the chord on every eighth note.
        const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
        for (std::size_t e = 0; e < pattern.size(); ++e) {
            // An octave above the pad, which keeps the pluck audible over it.
            const int note = chord[static_cast<std::size_t>(pattern[e])] + 12;
            Strike(c, start + 0.5f * beat * static_cast<float>(e), 0.5f * beat, Note(note), 0.12f,
                   0.3f, {{1.0f, 1.0f}, {3.0f, 0.08f}});
        }
    }
    return Finish(c, s.musicPeak);
}

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
    std::vector<std::uint8_t> out;
    // Two bytes per sample. The WAV size fields are 32-bit, which limits how long a sound can be.
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.reserve(44 + dataBytes);
    const auto text = [&out](const char* four) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(four[i]));
        }
    };
    // Writes the low byte first by shifting, so the result does not depend on the host's byte
    // order.
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xffu));
        }
    };
    const auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xffu));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    text("RIFF");
    // Counts everything after this field: the 44-byte header less the first 8 bytes, plus the
    // samples.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, 44100 at a rate of 22050; then come the bytes per sample frame and the
    // bits per sample. All three assume mono 16-bit and must change together with the format.
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::int16_t v : sound.samples) {
        // The cast keeps the two's complement bits: -1 is written as ff ff.
        u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

namespace {

/// A clip of `seconds` at the settings' rate whose sound is made when a device first asks.
std::shared_ptr<const AudioClip> LazyClip(std::string name, const SoundBankSettings& settings,
                                          float seconds,
                                          PcmSound (*synthesize)(const SoundBankSettings&)) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // The length the synthesis will have, without synthesising.
    clip->length = static_cast<float>(SampleCount(settings.sampleRate, seconds)) /
                   static_cast<float>(settings.sampleRate);
    // Captures the settings by value because the call may come long after the caller's copy is
    // gone. Each call synthesises anew and yields the same vector type that `MakeWavClip` stores
    // in `data`.
    clip->make = [settings, synthesize]() -> std::shared_ptr<void> {
        return std::make_shared<std::vector<std::uint8_t>>(EncodeWav(synthesize(settings)));
    };
    return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> MakeMusicLoopClip(std::string name,
                                                   const SoundBankSettings& settings) {
    // Uses the same clamped helpers as `SynthesizeMusicLoop`; the raw settings could announce a
    // different length from the one produced.
    const float bar = 4.0f * MusicBeatSeconds(settings);
    return LazyClip(std::move(name), settings, bar * static_cast<float>(MusicBars(settings)),
                    SynthesizeMusicLoop);
}

std::shared_ptr<const AudioClip> MakeEffectClip(std::string name, SoundEffect effect,
                                                const SoundBankSettings& settings) {
    // Moves `name` away, so it may run only once per call; the switch below takes a single branch.
    const auto clip = [&](float seconds, PcmSound (*synthesize)(const SoundBankSettings&)) {
        return LazyClip(std::move(name), settings, seconds, synthesize);
    };
    switch (effect) {
        case SoundEffect::Pop:
            return clip(settings.popSeconds, SynthesizePop);
        case SoundEffect::Arpeggio:
            return clip(ArpeggioSeconds(settings), SynthesizeArpeggio);
        case SoundEffect::Tick:
            return clip(settings.tickSeconds, SynthesizeTick);
        case SoundEffect::Whoosh:
            return clip(settings.whooshSeconds, SynthesizeWhoosh);
        case SoundEffect::Crunch:
            return clip(settings.crunchSeconds, SynthesizeCrunch);
        case SoundEffect::Ding:
            return clip(settings.dingSeconds, SynthesizeDing);
        case SoundEffect::Sparkle:
            return clip(settings.sparkleSeconds, SynthesizeSparkle);
    }
    // Reached only by a value that is not one of the enumerators.
    return nullptr;
}

// Encodes immediately, unlike the lazy clips, and keeps its own bytes, so `sound` need not outlive
// the call.
std::shared_ptr<const AudioClip> MakeWavClip(std::string name, const PcmSound& sound) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = sound.Seconds();
    clip->data = std::make_shared<std::vector<std::uint8_t>>(EncodeWav(sound));
    return clip;
}

}  // namespace cf

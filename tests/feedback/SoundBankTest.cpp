/*
 * Checks the synthesised sounds as raw samples, then their WAV encoding, then the clips that wrap
 * them. Cases() pairs each synthesiser with the duration and peak it should have, and the length
 * and repeatability tests loop over that table. The last test compares clips that synthesise on
 * demand with the direct path through the synthesiser and EncodeWav, which must agree byte for
 * byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feedback/SoundBank.h"

namespace cf {
namespace {

// The duration is a function because it is worked out from the settings a test passes in, while
// the peak is a plain fraction of full scale.
struct BankCase {
    const char* name;
    std::function<PcmSound(const SoundBankSettings&)> make;
    std::function<float(const SoundBankSettings&)> seconds;
    float peak;
};

// The peaks come from default settings, so a test that changes a peak cannot use this table as it
// stands. The music length is bars times four beats times seconds per beat: 4 bars at 120 beats
// per minute would be 16 beats of 0.5 s, or 8 s.
std::vector<BankCase> Cases() {
    using S = const SoundBankSettings&;
    const SoundBankSettings d;
    return {
        {"pop", SynthesizePop, [](S s) { return s.popSeconds; }, d.peak},
        {"arpeggio", SynthesizeArpeggio,
         [](S s) { return 4.0f * s.arpeggioNoteSeconds + s.arpeggioTailSeconds; }, d.peak},
        {"tick", SynthesizeTick, [](S s) { return s.tickSeconds; }, d.peak},
        {"whoosh", SynthesizeWhoosh, [](S s) { return s.whooshSeconds; }, d.peak},
        {"crunch", SynthesizeCrunch, [](S s) { return s.crunchSeconds; }, d.peak},
        {"ding", SynthesizeDing, [](S s) { return s.dingSeconds; }, d.peak},
        {"sparkle", SynthesizeSparkle, [](S s) { return s.sparkleSeconds; }, d.peak},
        {"music", SynthesizeMusicLoop,
         [](S s) { return static_cast<float>(s.musicBars) * 4.0f * 60.0f / s.musicBeatsPerMinute; },
         d.musicPeak},
    };
}

// Samples are widened to int so that -32768 has a positive counterpart. An empty list gives 0.
int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t v : samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    }
    return loudest;
}

TEST(SoundBankTest, SoundsHaveTheirLengthAndAreAudibleWithoutClipping) {
    for (int rate : {22050, 44100}) {
        SoundBankSettings settings;
        settings.sampleRate = rate;
        for (const BankCase& c : Cases()) {
            const PcmSound sound = c.make(settings);
            EXPECT_EQ(sound.sampleRate, rate) << c.name;
            // The tolerance of one sample allows for a different rounding of seconds times rate.
            EXPECT_NEAR(static_cast<double>(sound.samples.size()),
                        std::round(c.seconds(settings) * static_cast<float>(rate)), 1.0)
                << c.name << " at " << rate;
            EXPECT_NEAR(Loudest(sound.samples), c.peak * 32767.0f, 2.0f)
                << c.name << ": loudest sample at the authored peak, below full scale";
            // Died away rather than cut off, so a voice never ends on a click and the music
            // runs into its own start.
            const std::size_t tail = static_cast<std::size_t>(rate) / 500;
            // The tail is the last 2 ms, 44 samples at 22050 Hz and 88 at 44100 Hz, and must stay
            // below a tenth of the loudest sample.
            EXPECT_LT(Loudest({sound.samples.end() - static_cast<std::ptrdiff_t>(tail),
                               sound.samples.end()}),
                      Loudest(sound.samples) / 10)
                << c.name;
            // Starting on zero avoids a jump, and so a click, when the voice begins.
            EXPECT_EQ(sound.samples.front(), 0) << c.name;
        }
    }
}

// Random state carried over from one call to the next would make the two runs differ.
TEST(SoundBankTest, SoundsAreTheSameEveryTime) {
    const SoundBankSettings settings;
    for (const BankCase& c : Cases()) {
        EXPECT_EQ(c.make(settings).samples, c.make(settings).samples) << c.name;
    }
}

TEST(SoundBankTest, MusicIsNotOneHeldTone) {
    // Each bar has its own chord: the loudness of bar 1 and bar 2 differ somewhere.
    const PcmSound music = SynthesizeMusicLoop({});
    // A quarter of the loop is one bar only while the default settings have four bars.
    const std::size_t bar = music.samples.size() / 4;
    int differing = 0;
    for (std::size_t i = 0; i < bar; i += 97) {
        differing += music.samples[i] != music.samples[bar + i] ? 1 : 0;
    }
    // Every 97th sample is compared with the one a bar later, and more than about half of the
    // pairs must differ.
    EXPECT_GT(differing, static_cast<int>(bar / 97 / 2));
}

TEST(SoundBankTest, WavImageHasAHeaderAndTheSamplesLittleEndian) {
    PcmSound sound;
    sound.sampleRate = 8000;
    sound.samples = {0, 1, -2, 32767};
    const std::vector<std::uint8_t> wav = EncodeWav(sound);
    // A 44-byte header plus four samples of two bytes each gives 52 bytes.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // The size is 52 - 8 = 44, which fits in the lowest byte of the field.
    EXPECT_EQ(wav[4], 44u) << "RIFF size: file minus 8";
    // Low byte first: 0x40 + 0x1f * 256 = 64 + 7936 = 8000.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 8000) << "sample rate";
    EXPECT_EQ(wav[40], 8u) << "data bytes";
    // In two's complement -2 is 0xfffe, stored as fe ff, and 32767 is 0x7fff, stored as ff 7f.
    EXPECT_EQ((std::vector<std::uint8_t>(wav.begin() + 44, wav.end())),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 0xfe, 0xff, 0xff, 0x7f}));

    const auto clip = MakeWavClip("Tiny", sound);
    EXPECT_EQ(clip->name, "Tiny");
    EXPECT_FLOAT_EQ(clip->length, 4.0f / 8000.0f);
    // The clip's data pointer carries no type, so this cast must name the very vector type that
    // MakeWavClip stores.
    EXPECT_EQ(*static_cast<const std::vector<std::uint8_t>*>(clip->data.get()), wav);
}

TEST(SoundBank, ClipsAreSynthesisedOnlyWhenFirstAskedForWithTheLengthTheyWillHave) {
    SoundBankSettings settings;
    settings.sampleRate = 8000;
    struct LazyCase {
        std::shared_ptr<const AudioClip> clip;
        PcmSound (*synthesize)(const SoundBankSettings&);
    };
    const LazyCase cases[] = {
        {MakeMusicLoopClip("Music", settings), SynthesizeMusicLoop},
        {MakeEffectClip("Pop", SoundEffect::Pop, settings), SynthesizePop},
        {MakeEffectClip("Arpeggio", SoundEffect::Arpeggio, settings), SynthesizeArpeggio},
        {MakeEffectClip("Tick", SoundEffect::Tick, settings), SynthesizeTick},
        {MakeEffectClip("Whoosh", SoundEffect::Whoosh, settings), SynthesizeWhoosh},
        {MakeEffectClip("Crunch", SoundEffect::Crunch, settings), SynthesizeCrunch},
        {MakeEffectClip("Ding", SoundEffect::Ding, settings), SynthesizeDing},
        {MakeEffectClip("Sparkle", SoundEffect::Sparkle, settings), SynthesizeSparkle},
    };
    for (const LazyCase& c : cases) {
        const AudioClip& clip = *c.clip;
        // Must be checked before Data() is called, since that call triggers the synthesis.
        EXPECT_EQ(clip.data, nullptr) << clip.name << ": nothing synthesised yet";
        const PcmSound sound = c.synthesize(settings);
        // Compared exactly, so the length given in advance has to follow the same rounding to
        // whole samples as the synthesiser.
        EXPECT_EQ(clip.length, sound.Seconds()) << clip.name;
        const auto* wav = static_cast<const std::vector<std::uint8_t>*>(clip.Data().get());
        ASSERT_NE(wav, nullptr) << clip.name;
        EXPECT_EQ(*wav, EncodeWav(sound)) << clip.name;
        // The same address shows that the second call returned the image already made instead of
        // building an equal one.
        EXPECT_EQ(clip.Data().get(), wav) << clip.name << ": made once";
    }
}

}  // namespace
}  // namespace cf

/*
 * Builds RIFF/WAVE images in memory and checks what DecodeWav makes of them. Put writes the
 * integers, Format and Samples use it to make chunk bodies, and Riff strings those together
 * through Chunk into a whole image. One test instead sends a synthesized sound through EncodeWav
 * and back, so encoder and decoder must agree with each other, while the hand-built images cover
 * stereo, foreign chunks and refused input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "feedback/SoundBank.h"
#include "platform/audio/WavDecoder.h"

namespace cf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `bytes` bytes of `value`, least significant first: Put(out, 8000, 4) appends 40
// 1F 00 00 in hex. `bytes` must stay within 4, the width of `value`.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Chunk(Bytes& out, const char* tag, const Bytes& body) {
    out.insert(out.end(), tag, tag + 4);
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // The size field above keeps the unpadded length. A 3-byte body is stored as size 3 but takes
    // up 4 bytes, so a reader has to round up to find the next tag.
    if (body.size() % 2 != 0) {
        out.push_back(0);
    }
}

Bytes Format(int channels, int rate, int bits = 16, int format = 1) {
    Bytes fmt;
    Put(fmt, static_cast<std::uint32_t>(format), 2);
    Put(fmt, static_cast<std::uint32_t>(channels), 2);
    Put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 2 channels at 8000 Hz and 16 bits give 32000 and 4.
    Put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(fmt, static_cast<std::uint32_t>(bits), 2);
    return fmt;
}

Bytes Samples(const std::vector<std::int16_t>& samples) {
    Bytes data;
    for (const std::int16_t s : samples) {
        Put(data, static_cast<std::uint16_t>(s), 2);
    }
    return data;
}

Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& [tag, chunk] : chunks) {
        Chunk(body, tag, chunk);
    }
    Bytes out{'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of tag and size in front of
    // them.
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(WavDecoder, ReadsTheGamesOwnSoundsSampleForSample) {
    const PcmSound pop = SynthesizePop(SoundBankSettings{});
    std::string error;
    const auto pcm = DecodeWav(EncodeWav(pop), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->sampleRate, pop.sampleRate);
    ASSERT_EQ(pcm->samples.size(), pop.samples.size());
    for (std::size_t i = 0; i < pop.samples.size(); ++i) {
        ASSERT_FLOAT_EQ(pcm->samples[i], static_cast<float>(pop.samples[i]) / 32768.0f) << i;
    }
}

TEST(WavDecoder, MixesChannelsDownAndSkipsOtherChunks) {
    // An odd-sized chunk before the data is padded to a word; the reader must step over both.
    const Bytes wav = Riff({{"fmt ", Format(2, 8000)},
                            {"LIST", Bytes{'a', 'b', 'c'}},
                            {"data", Samples({16384, 0, -32768, -32768, 32767, 32767})}});
    std::string error;
    const auto pcm = DecodeWav(wav, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->sampleRate, 8000);
    ASSERT_EQ(pcm->samples.size(), 3u);
    // Each frame is averaged, then scaled by 1/32768: (16384 + 0) / 2 / 32768 = 0.25. The last
    // frame gives 32767 / 32768, just short of 1, hence the tolerance.
    EXPECT_FLOAT_EQ(pcm->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(pcm->samples[1], -1.0f);
    EXPECT_NEAR(pcm->samples[2], 1.0f, 1e-4f);
}

TEST(WavDecoder, RefusesWhatItCannotPlay) {
    const Bytes samples = Samples({1, 2, 3});
    Bytes truncated = Riff({{"fmt ", Format(1, 22050)}, {"data", samples}});
    // The data chunk still announces 6 bytes, but only 4 are left behind its header.
    truncated.resize(truncated.size() - 2);
    const struct {
        const char* what;
        Bytes wav;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE image"},
        {"another container", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a RIFF WAVE image"},
        {"8-bit samples", Riff({{"fmt ", Format(1, 22050, 8)}, {"data", samples}}),
         "only 16-bit PCM is read"},
        {"compressed", Riff({{"fmt ", Format(1, 22050, 16, 2)}, {"data", samples}}),
         "only 16-bit PCM is read"},
        {"no format", Riff({{"data", samples}}), "no usable format chunk"},
        {"no data", Riff({{"fmt ", Format(1, 22050)}}), "no data chunk"},
        {"cut short", truncated, "a chunk runs past the end of the image"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(c.wav, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace cf

/*
 * Decodes a 16-bit PCM WAV image into mono float samples. DecodeWav checks the header, walks the
 * chunks to collect the format and the data, then averages the channels of each frame. On failure
 * it fills `error` and returns nullopt. The small readers at the top check no bounds, so every
 * caller must first make sure the bytes are there.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace cf {
namespace {

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. Each byte is widened before shifting so
// that the top one cannot overflow a signed int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* four) {
    return std::memcmp(b.data() + at, four, 4) == 0;
}

}  // namespace

std::optional<MonoPcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE image";
        return std::nullopt;
    }
    int channels = 0;
    int rate = 0;
    std::optional<std::span<const std::uint8_t>> data;
    // Chunks are word-aligned: an odd-sized chunk is followed by a pad byte.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, since the loop condition keeps `body` within the image and no
        // sum can wrap.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the image";
            return std::nullopt;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            if (U16(bytes, body) != 1 || U16(bytes, body + 14) != 16) {
                error = "only 16-bit PCM is read";
                return std::nullopt;
            }
            channels = U16(bytes, body + 2);
            rate = static_cast<int>(U32(bytes, body + 4));
        } else if (Tag(bytes, at, "data")) {
            // Only remembered here, so the data may come before the format chunk; a later data
            // chunk replaces an earlier one.
            data = bytes.subspan(body, size);
        }
        // A size of 5 moves on by 6 bytes, a size of 4 by 4.
        at = body + size + (size & 1u);
    }
    // Also catches a rate too large for int, which turned negative in the cast.
    if (channels <= 0 || rate <= 0) {
        error = "no usable format chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    MonoPcm pcm;
    pcm.sampleRate = rate;
    // The division drops an incomplete last frame: 10 bytes of stereo, at 4 bytes a frame, give 2
    // samples.
    pcm.samples.resize(data->size() / frameBytes);
    for (std::size_t frame = 0; frame < pcm.samples.size(); ++frame) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const auto sample = static_cast<std::int16_t>(
                U16(*data, frame * frameBytes + 2 * static_cast<std::size_t>(c)));
            // Maps -32768..32767 to -1 up to just under 1. A stereo frame of 16384 and 0 sums to
            // 0.5 and is stored as 0.25.
            sum += static_cast<float>(sample) / 32768.0f;
        }
        pcm.samples[frame] = sum / static_cast<float>(channels);
    }
    return pcm;
}

}  // namespace cf

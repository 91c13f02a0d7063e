#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cf {

/// One channel of sound as floats in -1..1, ready for a device that mixes in floats.
struct MonoPcm {
    int sampleRate = 0;
    std::vector<float> samples;
};

/// Reads a RIFF WAV image of 16-bit PCM; several channels are mixed down to one. Nothing, with
/// `error` saying what is wrong, for any other format or a truncated image.
std::optional<MonoPcm> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace cf

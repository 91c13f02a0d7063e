#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace cf {

/// What the command line asked for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool autoplay = false;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    /// Headless autoplay: levels to win in a row, and where to write the share samples.
    int levels = 1;
    std::optional<std::string> trace;
    int frames = 0;
    float dt = 1.0f / 60.0f;
    /// Seed of the shared random generator; none: fixed when headless, else new every run.
    std::optional<std::uint32_t> seed;
    glm::ivec2 window{540, 960};
};

enum class ParseResult { Run, Help, Error };

/// Parses argv; on Error, `error` says which option was wrong and why.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error);
/// The text of --help.
std::string UsageText();

}  // namespace cf

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cf {

/// Deep enough for any file we write, shallow enough that no recursive walk of the value
/// (dump, compare, destroy) can exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

/// Parses JSON text from outside the program. Never throws: on failure returns nullopt and
/// `error` says what is wrong and on which line (nesting deeper than `maxDepth`, numbers
/// beyond double range, bad syntax, a key twice in one object, named by its path).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error,
                                            int maxDepth = kMaxJsonDepth);

/// One line of JSON; bytes that are not UTF-8 become U+FFFD instead of throwing, so one bad
/// stored string cannot break every later dump.
std::string DumpJsonLine(const nlohmann::json& value);

/// Outside input quoted in a message, cut so a huge line cannot flood the log.
std::string Excerpt(std::string_view text, std::size_t maxLength = 200);

}  // namespace cf

/*
 * Parses outside JSON text in two passes and words the errors for a log. A plain scan first
 * refuses text that nests too deeply, before any value is built; only then does the library parse
 * it, and its exceptions become messages with a shortened excerpt.
 */
#include "platform/store/JsonText.h"

#include <algorithm>

namespace cf {
namespace {

/// The line (from 1) of a byte offset.
std::size_t LineOf(std::string_view text, std::size_t offset) {
    // The parser can report a position just past the end, so the offset is clamped.
    const std::size_t upTo = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + upTo, '\n'));
}

/// The offset where nesting first goes deeper than `maxDepth`, if it does. Brackets inside
/// strings do not count.
std::optional<std::size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" stops at offset 2.
            if (++depth > maxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not matched, and the depth may go below zero; the parser rejects
            // such text afterwards.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error,
                                            int maxDepth) {
    if (std::optional<std::size_t> at = TooDeepAt(text, maxDepth)) {
        error = "line " + std::to_string(LineOf(text, *at)) + ": nested deeper than " +
                std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only parse_error carries a byte position, so it is caught before its base class, whose
        // message has no line.
        error = "line " + std::to_string(LineOf(text, e.byte)) + ": not valid JSON (" +
                Excerpt(e.what()) + ")";
    } catch (const nlohmann::json::exception& e) {
        // Numbers beyond double range land here.
        error = std::string("not valid JSON (") + Excerpt(e.what()) + ")";
    }
    return std::nullopt;
}

std::string DumpJsonLine(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Excerpt(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) {
        return std::string(text);
    }
    // The limit covers the quoted part only: 250 bytes at the default give the first 200 followed
    // by "... (250 bytes in all)".
    return std::string(text.substr(0, maxLength)) + "... (" + std::to_string(text.size()) +
           " bytes in all)";
}

}  // namespace cf

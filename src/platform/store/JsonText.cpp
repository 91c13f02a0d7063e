#include "platform/store/JsonText.h"

#include <algorithm>
#include <set>
#include <vector>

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

/// Where the parser stands, so that a key met twice can be named by its path. Each frame is
/// one object or array being read, with the member or entry under way.
class KeyWatch {
public:
    /// Thrown out of the parser at the first key an object already holds.
    struct Duplicate {
        std::string path;
    };

    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    throw Duplicate{Path()};
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                Advance();
                break;
            case Event::value:
                Advance();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::set<std::string> keys;
        std::string key;
    };

    void Advance() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    std::vector<Frame> frames_;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error,
                                            int maxDepth) {
    if (std::optional<std::size_t> at = TooDeepAt(text, maxDepth)) {
        error = "line " + std::to_string(LineOf(text, *at)) + ": nested deeper than " +
                std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        // A key written twice would leave one of the two values silently unused.
        return nlohmann::json::parse(text, KeyWatch());
    } catch (const KeyWatch::Duplicate& duplicate) {
        error = Excerpt(duplicate.path) + ": the key appears twice in its object";
    } catch (const nlohmann::json::parse_error& e) {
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

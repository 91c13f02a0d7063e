#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/data/ContentLimits.h"
#include "content/data/ContentProblem.h"

namespace cf {

/// The folder that holds the game's data files: $CHROMAFIELD_CONTENT when set, else the
/// `content` folder of the source tree the game was built from.
std::string ContentDirectory();

/// Reads and parses a JSON data file of at most `limits::kFileBytes`; on failure `error` names
/// the file, the line and what is wrong.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);
/// The same, adding the problem to `problems`.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, ContentProblems& problems);

/// The path of a file that a data file names, relative to the content folder; nullopt when
/// the name is absolute or resolves outside that folder.
std::optional<std::string> ContentPath(const std::string& contentDir, const std::string& name);

/// Every read of authored JSON goes through here: types, finite numbers and the allowed
/// ranges are checked, and anything out of place becomes a problem naming the file, the JSON
/// path and what is wrong. A validator collects every problem; a loader keeps the first.
class ContentReader {
public:
    /// Collects every problem into `problems`.
    ContentReader(std::string file, ContentProblems& problems);
    /// Keeps the text of the first problem in `error`.
    ContentReader(std::string file, std::string& error);
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    /// Names keys under a JSON path (such as `pieces[2]`) while it lives.
    class Scope {
    public:
        Scope(ContentReader& reader, const std::string& path);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ContentReader& reader_;
        std::string outer_;
    };

    /// No problem recorded through this reader.
    bool Ok() const { return failures_ == 0; }
    /// Records a problem at `where` (a key or path inside the current scope; empty for the
    /// scope itself).
    void Fail(const std::string& where, const std::string& what);

    /// Optional members: the fallback when the key is missing, else the checked value (the
    /// fallback, after recording a problem, when it is of the wrong type or out of range).
    /// Text holds no control characters (a NUL or a line break in a name is refused).
    float Float(const nlohmann::json& object, const char* key, float fallback,
                FloatRange range = kAnyFloat);
    int Int(const nlohmann::json& object, const char* key, int fallback, IntRange range = kAnyInt);
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback);
    /// An RGBA colour written as four numbers from 0 to 1.
    std::optional<glm::vec4> Color(const nlohmann::json& object, const char* key);
    /// The list at `key` with a length in `length`; nullptr when missing (a problem when
    /// `required`), not a list or of a length outside the range.
    const nlohmann::json* List(const nlohmann::json& object, const char* key, IntRange length,
                               bool required);

    /// Records a problem for every key of `object` that `known` does not list, each naming
    /// the nearest known key, so that a misspelt key is never silently ignored.
    void CheckKeys(const nlohmann::json& object, std::span<const std::string_view> known);

    /// Checked conversions of a value already in hand, named `where`.
    std::optional<int> AsInt(const nlohmann::json& value, const std::string& where,
                             IntRange range = kAnyInt);
    std::optional<float> AsFloat(const nlohmann::json& value, const std::string& where,
                                 FloatRange range = kAnyFloat);

    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::string scope_;
    ContentProblems* problems_ = nullptr;
    std::string* error_ = nullptr;
    std::size_t failures_ = 0;
};

/// What is wrong with a key that `known` does not list: "unknown key; did you mean "inner"?"
/// with the nearest one, or the list of keys when none is near.
std::string UnknownKeyText(std::string_view key, std::span<const std::string_view> known);

/// A JSON value quoted in a problem, cut short when long.
std::string Quote(const nlohmann::json& value);

}  // namespace cf

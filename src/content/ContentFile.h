#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace cf {

/// The folder that holds the game's data files: $CHROMAFIELD_CONTENT when set, else the
/// `content` folder of the source tree the game was built from.
std::string ContentDirectory();

/// Reads and parses a JSON data file; on failure `error` names the file, the line and what is
/// wrong.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);

/// Typed reads from authored JSON that name the file and key of anything out of place.
class ContentReader {
public:
    ContentReader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    bool Ok() const { return error_.empty(); }
    /// Records the first error only; later ones are usually its consequences.
    void Fail(const std::string& where, const std::string& what);

    float Float(const nlohmann::json& object, const char* key, float fallback);
    int Int(const nlohmann::json& object, const char* key, int fallback);
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback);
    /// An RGBA colour written as four numbers.
    std::optional<glm::vec4> Color(const nlohmann::json& object, const char* key);
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::string& error_;
};

}  // namespace cf

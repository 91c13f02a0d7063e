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

    /// No problem found by this reader so far.
    bool Ok() const { return !failed_; }
    /// Adds a line "file: where: what" to the error, so that one read reports every problem.
    void Fail(const std::string& where, const std::string& what);

    /// Typed reads of `key`; a problem is named "within.key" when `within` is given.
    float Float(const nlohmann::json& object, const char* key, float fallback,
                const std::string& within = {});
    int Int(const nlohmann::json& object, const char* key, int fallback,
            const std::string& within = {});
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback,
                       const std::string& within = {});
    /// An RGBA colour written as four numbers.
    std::optional<glm::vec4> Color(const nlohmann::json& object, const char* key);
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::string& error_;
    bool failed_ = false;
};

}  // namespace cf

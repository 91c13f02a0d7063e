#include "content/ContentFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glm/vec4.hpp>

namespace cf {

std::string ContentDirectory() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("CHROMAFIELD_CONTENT"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return CF_CONTENT_DIR;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line number a designer can find.
        const std::string s = text.str();
        const std::size_t upTo = std::min<std::size_t>(e.byte, s.size());
        const long line = 1 + std::count(s.begin(), s.begin() + static_cast<long>(upTo), '\n');
        error = path + ": line " + std::to_string(line) + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
}

void ContentReader::Fail(const std::string& where, const std::string& what) {
    if (!error_.empty()) {
        error_ += '\n';
    }
    error_ += file_ + ": " + where + ": " + what;
    failed_ = true;
}

namespace {

std::string PathOf(const std::string& within, const char* key) {
    return within.empty() ? std::string(key) : within + "." + key;
}

}  // namespace

float ContentReader::Float(const nlohmann::json& object, const char* key, float fallback,
                           const std::string& within) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        Fail(PathOf(within, key), "must be a number, not " + it->dump());
        return fallback;
    }
    return it->get<float>();
}

int ContentReader::Int(const nlohmann::json& object, const char* key, int fallback,
                       const std::string& within) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number_integer()) {
        Fail(PathOf(within, key), "must be a whole number, not " + it->dump());
        return fallback;
    }
    return it->get<int>();
}

std::string ContentReader::String(const nlohmann::json& object, const char* key,
                                  const std::string& fallback, const std::string& within) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Fail(PathOf(within, key), "must be text, not " + it->dump());
        return fallback;
    }
    return it->get<std::string>();
}

std::optional<glm::vec4> ContentReader::Color(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    if (!it->is_array() || it->size() != 4 ||
        !std::all_of(it->begin(), it->end(),
                     [](const nlohmann::json& v) { return v.is_number(); })) {
        Fail(key, "must be four numbers (red, green, blue, alpha), not " + it->dump());
        return std::nullopt;
    }
    return glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>());
}

}  // namespace cf

#include "content/data/ContentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/store/JsonText.h"

namespace cf {
namespace {

std::string RangeText(double min, double max) {
    std::ostringstream out;
    out << "from " << min << " to " << max;
    return out.str();
}

}  // namespace

std::string ContentProblem::Text() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

std::string ProblemsText(const ContentProblems& problems) {
    std::string text;
    for (const ContentProblem& p : problems) {
        if (!text.empty()) {
            text += '\n';
        }
        text += p.Text();
    }
    return text;
}

std::string Quote(const nlohmann::json& value) {
    return Excerpt(DumpJsonLine(value), 80);
}

std::string ContentDirectory() {
    if (const char* dir = std::getenv("CHROMAFIELD_CONTENT"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return CF_CONTENT_DIR;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, ContentProblems& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({path, "", "cannot be read"});
        return std::nullopt;
    }
    // Read in small steps: sizing the buffer for the largest file allowed would clear a
    // megabyte for every file the boot reads.
    std::string text;
    char chunk[16384];
    while (text.size() <= limits::kFileBytes && in) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > limits::kFileBytes) {
        problems.push_back(
            {path, "", "larger than " + std::to_string(limits::kFileBytes) + " bytes"});
        return std::nullopt;
    }
    std::string why;
    std::optional<nlohmann::json> json = ParseJsonText(text, why);
    if (!json) {
        problems.push_back({path, "", why});
    }
    return json;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
    ContentProblems problems;
    std::optional<nlohmann::json> json = ReadJsonFile(path, problems);
    if (!json) {
        error = ProblemsText(problems);
    }
    return json;
}

std::optional<std::string> ContentPath(const std::string& contentDir, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path relative(name);
    if (name.empty() || relative.has_root_path()) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(contentDir, ec);
    if (ec) {
        return std::nullopt;
    }
    // Symbolic links and ".." are resolved before the comparison.
    const fs::path full = fs::weakly_canonical(root / relative, ec);
    if (ec) {
        return std::nullopt;
    }
    const auto [rootEnd, fullAt] =
        std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end() || fullAt == full.end()) {
        return std::nullopt;
    }
    return (fs::path(contentDir) / relative).string();
}

ContentReader::ContentReader(std::string file, ContentProblems& problems)
    : file_(std::move(file)), problems_(&problems) {}

ContentReader::ContentReader(std::string file, std::string& error)
    : file_(std::move(file)), error_(&error) {}

ContentReader::Scope::Scope(ContentReader& reader, const std::string& path)
    : reader_(reader), outer_(reader.scope_) {
    reader_.scope_ =
        outer_.empty() || path.empty() || path.front() == '[' ? outer_ + path : outer_ + "." + path;
}

ContentReader::Scope::~Scope() {
    reader_.scope_ = outer_;
}

void ContentReader::Fail(const std::string& where, const std::string& what) {
    ++failures_;
    std::string path = scope_;
    if (!where.empty()) {
        path += path.empty() || where.front() == '[' ? where : "." + where;
    }
    ContentProblem problem{file_, std::move(path), what};
    if (problems_ != nullptr) {
        problems_->push_back(std::move(problem));
    } else if (error_ != nullptr && error_->empty()) {
        *error_ = problem.Text();
    }
}

std::optional<int> ContentReader::AsInt(const nlohmann::json& value, const std::string& where,
                                        IntRange range) {
    const bool whole = value.is_number_integer() ||
                       (value.is_number_float() && std::isfinite(value.get<double>()) &&
                        std::floor(value.get<double>()) == value.get<double>());
    if (!whole) {
        Fail(where, "must be a whole number, not " + Quote(value));
        return std::nullopt;
    }
    // Read wide so that a huge number is refused rather than wrapped.
    const double wide = value.get<double>();
    if (wide < static_cast<double>(range.min) || wide > static_cast<double>(range.max) ||
        (value.is_number_unsigned() &&
         value.get<unsigned long long>() > static_cast<unsigned long long>(range.max))) {
        Fail(where, "must be a whole number " +
                        RangeText(static_cast<double>(range.min), static_cast<double>(range.max)) +
                        ", not " + Quote(value));
        return std::nullopt;
    }
    return value.is_number_float() ? static_cast<int>(wide) : value.get<int>();
}

std::optional<float> ContentReader::AsFloat(const nlohmann::json& value, const std::string& where,
                                            FloatRange range) {
    if (!value.is_number()) {
        Fail(where, "must be a number, not " + Quote(value));
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!(number >= range.min && number <= range.max)) {
        Fail(where,
             "must be a number " + RangeText(range.min, range.max) + ", not " + Quote(value));
        return std::nullopt;
    }
    return static_cast<float>(number);
}

float ContentReader::Float(const nlohmann::json& object, const char* key, float fallback,
                           FloatRange range) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    return AsFloat(*it, key, range).value_or(fallback);
}

int ContentReader::Int(const nlohmann::json& object, const char* key, int fallback,
                       IntRange range) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    return AsInt(*it, key, range).value_or(fallback);
}

std::string ContentReader::String(const nlohmann::json& object, const char* key,
                                  const std::string& fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Fail(key, "must be text, not " + Quote(*it));
        return fallback;
    }
    if (it->get_ref<const std::string&>().size() > limits::kTextLength) {
        Fail(key, "must be at most " + std::to_string(limits::kTextLength) + " characters");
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
        !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) {
            return v.is_number() && v.get<double>() >= limits::kChannel.min &&
                   v.get<double>() <= limits::kChannel.max;
        })) {
        Fail(key, "must be four numbers from 0 to 1 (red, green, blue, alpha), not " + Quote(*it));
        return std::nullopt;
    }
    return glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>());
}

const nlohmann::json* ContentReader::List(const nlohmann::json& object, const char* key,
                                          IntRange length, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            Fail(key, "is missing: it must be a list");
        }
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(key, "must be a list, not " + Quote(*it));
        return nullptr;
    }
    const auto size = static_cast<long long>(it->size());
    if (size < length.min || size > length.max) {
        Fail(key, "must list from " + std::to_string(length.min) + " to " +
                      std::to_string(length.max) + " entries, not " + std::to_string(size));
        return nullptr;
    }
    return &*it;
}

}  // namespace cf

#include "content/data/ContentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/store/JsonText.h"
#include "platform/store/RegularFile.h"

namespace cf {
namespace {

std::string RangeText(double min, double max) {
    std::ostringstream out;
    out << "from " << min << " to " << max;
    return out.str();
}

/// Edits that turn one key into the other, letters compared without case.
std::size_t Distance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

std::string UnknownKeyText(std::string_view key, std::span<const std::string_view> known) {
    std::string_view nearest;
    std::size_t best = 0;
    for (std::string_view candidate : known) {
        const std::size_t d = Distance(key, candidate);
        if (nearest.empty() || d < best) {
            nearest = candidate;
            best = d;
        }
    }
    // A guess further off than this is noise; the list helps more.
    if (!nearest.empty() && best <= std::max<std::size_t>(1, nearest.size() / 3)) {
        return "unknown key; did you mean \"" + std::string(nearest) + "\"?";
    }
    std::string list;
    for (std::string_view candidate : known) {
        list += (list.empty() ? "\"" : ", \"") + std::string(candidate) + "\"";
    }
    return "unknown key (the keys here are " + list + ")";
}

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
    std::string text;
    std::string why;
    if (!ReadRegularFile(path, limits::kFileBytes, text, why)) {
        problems.push_back({path, "", why});
        return std::nullopt;
    }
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

void ContentReader::CheckKeys(const nlohmann::json& object,
                              std::span<const std::string_view> known) {
    if (!object.is_object()) {
        return;
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(Excerpt(key, 80), UnknownKeyText(key, known));
        }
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
    if (HasControlCharacter(it->get_ref<const std::string&>())) {
        Fail(key,
             "must hold no control characters (such as NUL or a line break), not " + Quote(*it));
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

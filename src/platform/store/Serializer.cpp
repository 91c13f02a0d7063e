/*
 * Wraps the library's parser so that failures come back as text, leaving `out` untouched.
 */
#include "platform/store/Serializer.h"

namespace cf {

bool Serializer::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = Describe(e);
        return false;
    }
}

std::string Serializer::Describe(const nlohmann::json::exception& e) {
    const std::string_view what = e.what();
    // "[json.exception.type_error.302] type must be number" becomes "type must be number";
    // untagged text stays whole.
    const std::size_t tagEnd = what.find("] ");
    return std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
}

}  // namespace cf

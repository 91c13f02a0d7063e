// Any bytes through the JSON reader and writer that every outside text goes through: parsing
// never throws, and whatever parses dumps to one line that parses again to the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<nlohmann::json> json = cf::ParseJsonText(text, error);
    (void)cf::Excerpt(text);
    if (!json) {
        return 0;
    }
    const std::string line = cf::DumpJsonLine(*json);
    if (line.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    std::optional<nlohmann::json> again = cf::ParseJsonText(line, error);
    if (!again) {
        __builtin_trap();
    }
    // Strings that were not UTF-8 come back replaced, so only valid text must round-trip.
    if (cf::DumpJsonLine(*again) != line) {
        __builtin_trap();
    }
    return 0;
}

// Any bytes as a scenario script, parsed line by line as the runner does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScriptCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t end = text.find('\n');
        (void)cf::ParseScriptLine(text.substr(0, end), line, error);
        if (error.size() > 1000) {
            __builtin_trap();  // a message must not repeat the whole input
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return 0;
}

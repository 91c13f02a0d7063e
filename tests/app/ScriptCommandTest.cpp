#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "app/ScriptCommand.h"

namespace cf {
namespace {

TEST(ScriptCommand, ParsesEveryVerb) {
    std::string error;
    auto c = ParseScriptLine("  until EndGame 30  # wait for the win", 4, error);
    ASSERT_TRUE(c) << error;
    const auto* until = std::get_if<script::Until>(&c->args);
    ASSERT_NE(until, nullptr);
    EXPECT_EQ(until->state, 2);
    EXPECT_EQ(until->limit, 30.0f);
    EXPECT_EQ(c->line, 4);

    c = ParseScriptLine("set Greeting string hello there", 1, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(std::get<script::Set>(c->args).value,
              (std::variant<int, float, std::string>("hello there")));

    c = ParseScriptLine("expect cubes.human >= 10", 1, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(std::get<script::Expect>(c->args).comparison, script::Comparison::AtLeast);
    EXPECT_EQ(std::get<script::Expect>(c->args).expected, 10);

    EXPECT_FALSE(ParseScriptLine("   # only a comment", 1, error));
    EXPECT_TRUE(error.empty());

    // Every verb of the table parses with its fewest words (numbers, unless it names others).
    const std::map<std::string_view, std::string> words = {
        {"until", " Color"}, {"set", " Key int 1"}, {"focus", " on"}, {"patterns", " off"}};
    for (const ScriptVerbInfo& verb : ScriptVerbs()) {
        std::string line(verb.name);
        if (auto it = words.find(verb.name); it != words.end()) {
            line += it->second;
        }
        for (std::size_t i = 0; i < verb.minWords && !words.contains(verb.name); ++i) {
            line += " 1";
        }
        EXPECT_TRUE(ParseScriptLine(line, 1, error)) << line << ": " << error;
    }
}

TEST(ScriptCommand, RejectsMalformedLinesWithAReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames expects: frames N"},
        {"frames 2.5", "whole number"},
        {"frames -1", "whole number"},
        {"seconds soon", "number of seconds"},
        {"until Lost", "Color, InGame or EndGame"},
        {"until InGame 0", "positive number"},
        {"until-pressable", "until-pressable NAME [MAX]"},
        {"until-pressable PlayButton -2", "until-pressable needs a positive number"},
        {"set Key int 1.5", "whole number"},
        {"set Key float x", "needs a number"},
        {"set Key bool 1", "int, float or string"},
        {"set Key int", "set expects"},
        {"tap-world 1", "tap-world X Z"},
        {"tap-screen a b", "two numbers"},
        {"press", "press NAME"},
        {"dump now", "dump expects"},
        {"expect cubes.human {", "JSON value"},
        {"expect cubes.human >= many", "JSON value"},
        // Waits are bounded, so that no script runs for ever.
        {"frames 1000001", "from 0 to 1000000"},
        {"seconds 3601", "up to 3600"},
        {"until Color 1e9", "up to 3600"},
        {"until-pressable PlayButton 3601", "up to 3600"},
        {"screen 16385 10", "from 1 to 16384"},
        {"patterns yes", "patterns needs on or off, not 'yes'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptLine(c.line, 1, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
    }
}

}  // namespace
}  // namespace cf

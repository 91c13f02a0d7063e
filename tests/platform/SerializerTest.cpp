/*
 * Checks that Serializer turns nested records into JSON text and back, and that bad text is
 * refused with a useful message. PegSave holds an Aim, and both have to_json and from_json
 * overloads that nlohmann::json finds by argument-dependent lookup, so they must stay in the same
 * namespace as the records. Reading goes through Serializer::ReadField, which is where field names
 * in the error messages come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/Serializer.h"

namespace cf {
namespace {

struct Aim {
    float speed = 1.0f;
    std::vector<int> slots;
};

struct PegSave {
    std::string upgrade;
    int level = 0;
    bool turret = false;
    Aim aim;
};

void to_json(nlohmann::json& json, const Aim& aim) {
    json = {{"speed", aim.speed}, {"slots", aim.slots}};
}

void from_json(const nlohmann::json& json, Aim& aim) {
    Serializer::ReadField(json, "speed", aim.speed);
    Serializer::ReadField(json, "slots", aim.slots);
}

void to_json(nlohmann::json& json, const PegSave& save) {
    json = {{"upgrade", save.upgrade},
            {"level", save.level},
            {"turret", save.turret},
            {"aim", save.aim}};
}

void from_json(const nlohmann::json& json, PegSave& save) {
    Serializer::ReadField(json, "upgrade", save.upgrade);
    Serializer::ReadField(json, "level", save.level);
    Serializer::ReadField(json, "turret", save.turret);
    Serializer::ReadField(json, "aim", save.aim);
}

// Compares the floats exactly, which works because the tests use values such as 2.5 that binary
// floating point holds without rounding.
bool operator==(const PegSave& a, const PegSave& b) {
    return a.upgrade == b.upgrade && a.level == b.level && a.turret == b.turret &&
           a.aim.speed == b.aim.speed && a.aim.slots == b.aim.slots;
}

TEST(Serializer, RoundTripsANestedRecord) {
    const PegSave save{"Turret_\"Sniper\"\n", 7, true, {2.5f, {0, 2}}};
    const std::string text = Serializer::ToJson(save);
    // The newline in upgrade must come out escaped, which keeps the whole record on one line of
    // text.
    EXPECT_EQ(text.find('\n'), std::string::npos);

    PegSave back;
    std::string error;
    ASSERT_TRUE(Serializer::FromJson(text, back, error)) << error;
    EXPECT_EQ(back, save);
}

TEST(Serializer, MissingMembersKeepTheirDefaults) {
    // The record starts with stale values to show that absent members fall back to the defaults of
    // a fresh PegSave, not to what the target held before: "stale" becomes "" and true becomes
    // false.
    PegSave back{"stale", 9, true, {}};
    std::string error;
    ASSERT_TRUE(Serializer::FromJson(R"({"level": 3, "aim": {}})", back, error)) << error;
    EXPECT_EQ(back, (PegSave{"", 3, false, {}}));
}

TEST(Serializer, BadTextIsReportedWithWhereAndLeavesTheRecordAlone) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The last two numbers are valid JSON but do not fit an int; 2147483648 is one above the
    // largest. For {"aim": 4} the message names aim.speed, the first field that reading an Aim
    // asks for.
    const std::vector<Case> cases = {
        {"", "parse error"},
        {R"({"level": )", "line 1"},
        {"{\n  \"level\": 1,\n  \"turret\": tru,\n  \"aim\": {}\n}", "line 3"},
        {R"({"level": "three"})", "field \"level\": type must be number, but is string"},
        {R"({"aim": {"speed": true}})", "field \"aim.speed\""},
        {R"({"aim": {"slots": [1, "x"]}})", "field \"aim.slots\""},
        {R"({"aim": 4})", "field \"aim.speed\": expected an object"},
        {"[1, 2]", "expected an object"},
        {R"({"level": 1e100})", "field \"level\": number out of range"},
        {R"({"level": 2147483648})", "field \"level\": number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PegSave original{"kept", 5, true, {3.0f, {1}}};
        PegSave out = original;
        std::string error;
        EXPECT_FALSE(Serializer::FromJson(c.text, out, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The library's own exception prefix must not show up in the message.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        EXPECT_EQ(out, original);
    }
}

TEST(Serializer, InvalidUtf8IsWrittenNotThrown) {
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's default dump throws on it. Only level is
    // compared afterwards, since the bad byte need not survive the trip.
    const PegSave save{"bad \xFF byte", 1, false, {}};
    std::string text;
    EXPECT_NO_THROW(text = Serializer::ToJson(save));
    PegSave back;
    std::string error;
    EXPECT_TRUE(Serializer::FromJson(text, back, error)) << error;
    EXPECT_EQ(back.level, 1);
}

}  // namespace
}  // namespace cf

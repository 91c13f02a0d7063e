/*
 * Turns a locale name into a SystemLanguage value, and such a value back into its spelled name.
 * DeviceLanguage picks one environment variable and hands its text to LanguageFromLocale, which
 * cuts off the leading language code, lowers it and looks it up in kLanguages. Chinese takes a
 * separate path, because the script or region after the code decides between three values.
 * SystemLanguageName uses its own table, kNames, so a new language needs a row in both. Nothing
 * here is cached or changed: the tables are constant and DeviceLanguage reads the environment on
 * each call.
 */
#include "platform/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace cf {
namespace {

struct LanguageEntry {
    std::string_view code;  // ISO 639-1, with the older codes some systems still send
    SystemLanguage language;
};

// Codes must be written in lower case, since they are compared exactly with an already lowered
// string. Several codes may lead to one language ("nb", "nn" and "no" all give Norwegian), and as
// no code occurs twice the order of rows does not matter. "zh" has no row because
// LanguageFromLocale handles it before the search.
constexpr std::array kLanguages = {
    LanguageEntry{"ar", SystemLanguage::Arabic},
    LanguageEntry{"bg", SystemLanguage::Bulgarian},
    LanguageEntry{"ca", SystemLanguage::Catalan},
    LanguageEntry{"cs", SystemLanguage::Czech},
    LanguageEntry{"da", SystemLanguage::Danish},
    LanguageEntry{"nl", SystemLanguage::Dutch},
    LanguageEntry{"en", SystemLanguage::English},
    LanguageEntry{"et", SystemLanguage::Estonian},
    LanguageEntry{"fi", SystemLanguage::Finnish},
    LanguageEntry{"fr", SystemLanguage::French},
    LanguageEntry{"de", SystemLanguage::German},
    LanguageEntry{"el", SystemLanguage::Greek},
    LanguageEntry{"he", SystemLanguage::Hebrew},
    LanguageEntry{"iw", SystemLanguage::Hebrew},
    LanguageEntry{"hi", SystemLanguage::Hindi},
    LanguageEntry{"hu", SystemLanguage::Hungarian},
    LanguageEntry{"is", SystemLanguage::Icelandic},
    LanguageEntry{"id", SystemLanguage::Indonesian},
    LanguageEntry{"in", SystemLanguage::Indonesian},
    LanguageEntry{"it", SystemLanguage::Italian},
    LanguageEntry{"ja", SystemLanguage::Japanese},
    LanguageEntry{"ko", SystemLanguage::Korean},
    LanguageEntry{"lv", SystemLanguage::Latvian},
    LanguageEntry{"lt", SystemLanguage::Lithuanian},
    LanguageEntry{"nb", SystemLanguage::Norwegian},
    LanguageEntry{"nn", SystemLanguage::Norwegian},
    LanguageEntry{"no", SystemLanguage::Norwegian},
    LanguageEntry{"pl", SystemLanguage::Polish},
    LanguageEntry{"pt", SystemLanguage::Portuguese},
    LanguageEntry{"ro", SystemLanguage::Romanian},
    LanguageEntry{"ru", SystemLanguage::Russian},
    LanguageEntry{"sh", SystemLanguage::SerboCroatian},
    LanguageEntry{"sr", SystemLanguage::SerboCroatian},
    LanguageEntry{"hr", SystemLanguage::SerboCroatian},
    LanguageEntry{"bs", SystemLanguage::SerboCroatian},
    LanguageEntry{"sk", SystemLanguage::Slovak},
    LanguageEntry{"sl", SystemLanguage::Slovenian},
    LanguageEntry{"es", SystemLanguage::Spanish},
    LanguageEntry{"sv", SystemLanguage::Swedish},
    LanguageEntry{"th", SystemLanguage::Thai},
    LanguageEntry{"tr", SystemLanguage::Turkish},
    LanguageEntry{"uk", SystemLanguage::Ukrainian},
    LanguageEntry{"vi", SystemLanguage::Vietnamese},
};

// The size is spelled out, so it must grow with each row added: an extra row without it does not
// compile. An enumerator left out here would be reported as "Unknown" by SystemLanguageName.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 40> kNames = {{
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Unknown, "Unknown"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// Simplified or traditional script from the rest of a Chinese locale ("_TW", "-Hans-CN").
SystemLanguage ChineseVariant(std::string_view rest) {
    // Lowered once so that "_TW", "-tw" and "-Hant" are all found by the lower-case searches
    // below. The separators stay in the text, which is harmless to a substring search.
    const std::string r = Lower(rest);
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
        if (r.find(traditional) != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
    }
    for (std::string_view simplified : {"hans", "cn", "sg"}) {
        if (r.find(simplified) != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
    }
    // No script or region was recognised, as with a bare "zh", where `rest` is empty; the general
    // value is given instead of guessing a script.
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", or "language-Script-REGION" from a device.
    const std::size_t end = std::min(locale.find_first_of("_-.@"), locale.size());
    // With no separator the search gives npos, which std::min turned into the full length, so "fr"
    // is taken whole. "pt-BR" has its separator at 2 and yields "pt"; an empty name yields an
    // empty code, which matches no row.
    const std::string code = Lower(locale.substr(0, end));
    if (code == "zh") {
        const std::string_view rest = locale.substr(end);
        // The codeset and modifier are cut off first, so that their letters cannot be mistaken for
        // a region or script. For "zh_TW.UTF-8", `rest` is "_TW.UTF-8" and only "_TW" is passed
        // on.
        return ChineseVariant(rest.substr(0, std::min(rest.find_first_of(".@"), rest.size())));
    }
    for (const LanguageEntry& e : kLanguages) {
        // The whole code has to match, not just its start: "fil" does not count as "fi". "C" and
        // "POSIX" become "c" and "posix", find no row and end as Unknown.
        if (e.code == code) {
            return e.language;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text settles the answer, even when its language is not
        // recognised: LC_ALL=C with LANG=fr_FR gives Unknown, not French. A variable set to
        // nothing is passed over like an unset one.
        if (value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& [l, name] : kNames) {
        if (l == language) {
            // The view points at a string literal, so it stays valid for the whole run and callers
            // need not copy it.
            return name;
        }
    }
    return "Unknown";
}

}  // namespace cf

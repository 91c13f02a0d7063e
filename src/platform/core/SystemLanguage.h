#pragma once

#include <string_view>

namespace cf {

/// The languages a device can report.
enum class SystemLanguage {
    Arabic,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

/// The language of a locale name such as "fr_FR.UTF-8", "pt-BR" or "zh_TW"; Unknown for
/// "C", "POSIX", an empty name or a language not in the list.
SystemLanguage LanguageFromLocale(std::string_view locale);

/// The device's language, from the first of LC_ALL, LC_MESSAGES and LANG that is set and not
/// empty; Unknown when none is.
SystemLanguage DeviceLanguage();

/// The language's name as spelled in the enumeration ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace cf

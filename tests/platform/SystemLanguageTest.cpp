/*
 * Checks how a locale name is turned into a SystemLanguage and which environment variable supplies
 * that name. The first test runs a table through LanguageFromLocale; the second sets variables one
 * by one and asks DeviceLanguage again after each change. LocaleEnvironment clears the variables
 * first and restores them afterwards, because the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/SystemLanguage.h"

namespace cf {
namespace {

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Letter case, the separator, and any encoding or modifier after the name do not matter.
    // Chinese needs more than the language code: CN or Hans gives the simplified form, TW or Hant
    // the traditional one, and "zh" alone stays plain Chinese. "iw" is the older code for Hebrew.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"ES_es.utf8", SystemLanguage::Spanish},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"tr_TR@euro", SystemLanguage::Turkish},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language)
            << "'" << c.locale << "' read as " << SystemLanguageName(LanguageFromLocale(c.locale));
    }
}

/// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment : public ::testing::Test {
protected:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The value is copied because later changes to the environment may invalidate getenv's
            // pointer. An unset variable is kept apart from an empty one.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() override {
        // saved_ was filled in the order of kNames, so an index pairs a name with its old value.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, FirstSetVariableDecides) {
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Unknown);
    setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Italian);
    // Each variable set from here on outranks those before it: LC_MESSAGES beats LANG, and a
    // non-empty LC_ALL beats both.
    setenv("LC_MESSAGES", "ko_KR", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean) << "an empty variable counts as unset";
    setenv("LC_ALL", "pl_PL", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Polish);
}

}  // namespace
}  // namespace cf

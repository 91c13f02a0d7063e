/*
 * Checks how the save directory is chosen and then made ready. ResolveDataDirectory takes an
 * optional flag and reads XDG_DATA_HOME and HOME, so the tests set those through ScopedEnv, which
 * puts the process environment back afterwards. EnsureWritableDirectory works on real paths inside
 * a temporary directory and reports failure through its return value and an error text, which must
 * name the place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/store/DataDirectory.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // from getenv. If the variable was unset, old_ stays empty and the destructor unsets
            // it again.
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Borrowed, not copied: the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, ResolvesFlagThenXdgDataHomeThenHome) {
    // An absent value means no flag or an unset variable, which is not the same as an empty
    // string.
    struct Case {
        std::optional<std::string> flag;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // A flag is used as given, even when relative, with no folder added. An XDG_DATA_HOME that is
    // empty or relative is passed over in favour of HOME, and a trailing slash is not doubled.
    // With nothing to go on, the result is empty.
    const std::vector<Case> cases = {
        {"/srv/saves", "/xdg", "/home/p", "/srv/saves"},
        {"relative/saves", std::nullopt, "/home/p", "relative/saves"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/chromafield"},
        {std::nullopt, "/xdg/", "/home/p", "/xdg/chromafield"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/chromafield"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/chromafield"},
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/chromafield"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
        {std::nullopt, "/xdg", std::nullopt, "/xdg/chromafield"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag.value_or("<no flag>") + " | " + c.xdg.value_or("<unset>") + " | " +
                     c.home.value_or("<unset>"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ResolveDataDirectory(c.flag), c.expected);
    }
}

TEST(DataDirectory, CreatesMissingParentsAndAcceptsAnExistingDirectory) {
    test::TempDir dir;
    const std::string nested = dir.File("a/b/chromafield");
    std::string error;
    EXPECT_TRUE(EnsureWritableDirectory(nested, error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(EnsureWritableDirectory(nested, error)) << error;
    // The writability probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(nested));
}

TEST(DataDirectory, RefusesPlacesThatCannotBeADirectoryNamingThem) {
    test::TempDir dir;
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // checks. It blocks both places: one is the file itself, the other would need it as a parent.
    std::ofstream(dir.Path() / "file") << "x";
    for (const std::string& place : {dir.File("file"), dir.File("file/sub")}) {
        SCOPED_TRACE(place);
        std::string error;
        EXPECT_FALSE(EnsureWritableDirectory(place, error));
        EXPECT_NE(error.find("\"" + place + "\""), std::string::npos) << error;
    }
    std::string error;
    // An empty path, which is what resolving yields when nothing is set, has no place to name, so
    // the error points to the flag instead.
    EXPECT_FALSE(EnsureWritableDirectory("", error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST(DataDirectory, RefusesAReadOnlyDirectory) {
    test::TempDir dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not bind root. If this file opens in spite of them, the refusal cannot be
    // provoked and the test is skipped.
    std::ofstream probe(locked / "probe");
    if (probe) {
        GTEST_SKIP() << "permissions do not bind this user (running as root?)";
    }
    std::string error;
    EXPECT_FALSE(EnsureWritableDirectory(locked.string(), error));
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
    EXPECT_NE(error.find(locked.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace cf

/*
 * Runs whole scripts through a booted game session and checks the exit code, the output and the
 * error text for unusual input: odd line ends, a byte order mark, huge tokens and bytes that are
 * not UTF-8. Scripts run one after another on the same directory share stored settings, which the
 * last test relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "platform/TempDir.h"
#include "platform/store/SettingsStore.h"

namespace cf::test {
namespace {

struct ScriptResult {
    int code = 0;
    std::string out;
    std::string err;
};

// The session lives only for this call. Its store stays under `data` in the given directory, so a
// second call with the same directory starts from what the first one set.
ScriptResult RunScript(const TempDir& data, const std::string& script) {
    const std::string path = data.File("script.cfs");
    // Binary mode keeps line ends and stray bytes as given. The unnamed stream closes at the end
    // of this statement, so the file is complete before the runner reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
    SessionConfig config;
    config.dataDir = data.File("data");
    std::filesystem::create_directories(config.dataDir);
    GameSession session(config);
    std::string error;
    EXPECT_TRUE(session.Boot(error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(session, out, err);
    ScriptResult run;
    run.code = runner.RunFile(path);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ScriptFaultTest, OddButValidScriptsRunAndBadOnesFailWithAShortReason) {
    const struct {
        std::string script;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {"set Tiny float 1e-40\ndump\n", 0, "\"Tiny\":", ""},
        {"frames 1\r\nset Key int 3\r\ndump\r\n", 0, "\"Key\":3", ""},
        {"\xEF\xBB\xBF"
         "frames 1\ndump\n",
         0, "\"settings\"", ""},
        {"expect a " + std::string(100000, '[') + "\n", 2, "", "nested deeper than 64"},
        {"frames " + std::string(100000, 'x') + "\n", 2, "", "(100000 bytes in all)"},
        // The dump stands in U+FFFD for bytes that are not UTF-8.
        {"set Name string caf\xE9\ndump\n", 0, "caf\xEF\xBF\xBD", ""},
    };
    for (const auto& c : cases) {
        // A directory per case keeps settings of one script out of the next one's dump.
        TempDir data;
        const ScriptResult run = RunScript(data, c.script);
        const std::string shown = c.script.substr(0, 40);
        EXPECT_EQ(run.code, c.code) << shown << "\n" << run.err.substr(0, 500);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << shown << "\n" << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
        // Holds for the 100000-character cases too, so an error must shorten the input it quotes.
        EXPECT_LT(run.err.size(), 1000u) << shown;
    }
}

TEST(ScriptFaultTest, AStringThatIsNotUtf8IsKeptAsStoredAndLaterDumpsStillWork) {
    TempDir data;
    ASSERT_EQ(RunScript(data, "set Name string caf\xE9\n").code, 0);
    const ScriptResult later = RunScript(data, "dump\n");
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_NE(later.out.find("caf\xEF\xBF\xBD"), std::string::npos) << later.out;
    auto store = SettingsStore::Open(data.File("data/settings.db"));
    ASSERT_NE(store, nullptr);
    // The replacement character belongs to the dump alone; the stored value still has its single
    // byte E9.
    EXPECT_EQ(store->GetString("Name"), "caf\xE9");
}

}  // namespace
}  // namespace cf::test

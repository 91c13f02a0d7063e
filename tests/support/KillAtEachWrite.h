#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/TempDir.h"
#include "platform/store/SettingsStore.h"

namespace cf::test {

/// Kills the process at once after the store's `killAt`th write from now on.
inline void DieAfterWrite(SettingsStore& store, int killAt) {
    store.SetWriteHook([writes = 0, killAt](std::string_view) mutable {
        if (++writes == killAt) {
            std::raise(SIGKILL);
        }
    });
}

/// What a kill inside a group of writes may leave: for k = 1, 2, ... a fresh store made by
/// `seed`, then `child(path, k)` in a forked process that calls `DieAfterWrite(store, k)`, does the
/// writes and ends with `_exit(0)`; `state(path)` must read `before` after every kill and `after`
/// once a child runs through, which must happen within `maxWrites` writes and not before
/// `minWrites`.
inline void ExpectAllOrNothingAtEachWrite(
    const std::function<void(const std::string&)>& seed,
    const std::function<void(const std::string&, int)>& child,
    const std::function<std::string(const std::string&)>& state, const std::string& before,
    const std::string& after, int minWrites, int maxWrites) {
    bool completed = false;
    for (int killAt = 1; killAt <= maxWrites + 1 && !completed; ++killAt) {
        TempDir dir;
        const std::string path = dir.File("settings.db");
        seed(path);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            child(path, killAt);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(state(path), before) << "killed after write " << killAt;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(state(path), after) << "ran through " << killAt - 1 << " writes";
            EXPECT_GT(killAt, minWrites) << "fewer writes than expected";
            completed = true;
        }
    }
    EXPECT_TRUE(completed);
}

}  // namespace cf::test

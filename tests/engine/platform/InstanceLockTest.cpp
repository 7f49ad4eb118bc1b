/*
 * Checks that CInstanceLock admits one holder per lock file, within a process and across a fork,
 * and that a refusal by another holder is told apart from a path that cannot be opened.
 */
#include "engine/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

TEST(InstanceLockTest, OnlyOneHolderAtATime) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dv_instance_lock_" + std::to_string(getpid()) + ".lock"))
            .string();
    CInstanceLock first;
    CInstanceLock second;
    ASSERT_TRUE(first.Acquire(path.c_str()));
    EXPECT_FALSE(second.Acquire(path.c_str()));
    EXPECT_TRUE(second.heldElsewhere);

    // Another process is refused the same way.
    const pid_t child = fork();
    if (child == 0) {
        CInstanceLock other;
        // _exit ends the child without running the test runner's own shutdown; status 0 means the
        // lock was refused.
        _exit(other.Acquire(path.c_str()) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    first.Release();
    EXPECT_TRUE(second.Acquire(path.c_str()));
    CInstanceLock unopenable;
    EXPECT_FALSE(unopenable.Acquire("/nonexistent-folder/dv.lock"));
    EXPECT_FALSE(unopenable.heldElsewhere);
}

}  // namespace

// The start routine both programs run first switches core dumps off, so no
// core file can hold the database password the process will read.

#include "common/programstart.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ProgramStartCoreDumps, LimitAndDumpableFlagAreOffAfterwards) {
    // in a child, so the test program itself keeps its settings
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        rlimit vorher{};
        getrlimit(RLIMIT_CORE, &vorher);
        const bool ok = common::CoreDumpsAbschalten();
        rlimit nachher{};
        getrlimit(RLIMIT_CORE, &nachher);
        int code = 0;
        if (!ok) code |= 1;
        if (nachher.rlim_cur != 0 || nachher.rlim_max != 0) code |= 2;
        if (prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) code |= 4;
        // the hard limit is down too: raising it again is refused
        const rlimit wieder{RLIM_INFINITY, RLIM_INFINITY};
        if (geteuid() != 0 && setrlimit(RLIMIT_CORE, &wieder) == 0) code |= 8;
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused, 2: limit stays, 4: still dumpable, 8: limit can be raised";
}

}  // namespace

#include "support/host_process.h"
#include "support/proving_ground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What was printed before a crash is on the redirected output all the same.
TEST(RunControl, LinesPrintedBeforeACrashAreNotLost) {
    HostLimits limits;
    limits.kill_after_seconds = 2;
    const HostProcess run = HostProcess::run({"--no-autopilot", "--seconds", "100000"}, limits);
    EXPECT_EQ(run.signal, 9) << run.out << run.err;
    EXPECT_NE(run.out.find("screen: main menu"), std::string::npos) << run.out;
}
} // namespace

// The program under a limit on its address space (ulimit -v): it starts and
// draws wherever a bare freeglut window does, and below that it never aborts:
// it ends with one line on standard error and exit code 1, as without a display.
#include <gtest/gtest.h>

#include "window_fixtures.h"

using namespace e2e;

namespace {

std::vector<std::string> under_limit(int mib, const std::string& program) {
    return {"/usr/bin/prlimit", "--as=" + std::to_string(static_cast<long>(mib) << 20), "--", program};
}

}  // namespace

class MemoryLimitTest : public WindowTest {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the address sanitizer needs far more address space than any of these limits";
#endif
        WindowTest::SetUp();
    }
};

// A bare freeglut window with one texture needs about 1200 MB here; the
// program's threads take one malloc arena between them and small stacks.
TEST_F(MemoryLimitTest, StartsAndDrawsWhereABareWindowDoes) {
    const auto prompt = screen_after_start_up();
    for (const int mib : {1200, 600}) {
        program.emplace(under_limit(mib, WINDING_SCHEME_PATH), std::vector<std::string>{"DISPLAY=" + server.display_name()});
        window = client->wait_for_window(15s);
        ASSERT_NE(window, 0u) << mib << " MB: " << program->err();
        client->move(window, 0, 0);
        std::size_t differing = 0;
        EXPECT_TRUE(wait_for_picture(prompt, 10s, &differing)) << mib << " MB: " << differing << " pixels differ";
        EXPECT_TRUE(program->running()) << mib << " MB: " << program->err();
        program.reset();
    }
}

// From the least address space in which the program loads at all up to where
// the graphics library fails by itself: memory, a thread or the display
// connection that cannot be had ends start-up cleanly.
TEST_F(MemoryLimitTest, BelowThatStartUpEndsWithAWordOnStandardErrorAndExitCodeOne) {
    for (int mib = 16; mib <= 30; ++mib) {
        Child started(under_limit(mib, WINDING_SCHEME_PATH), {"DISPLAY=" + server.display_name()});
        const auto code = started.wait_exit(10s);
        ASSERT_TRUE(code) << mib << " MB: still running";
        const std::string err = started.err();
        if (*code == 127) continue;  // the system's loader could not map a library: before the program runs
        EXPECT_EQ(*code, 1) << mib << " MB: " << err;
        EXPECT_EQ(err.find("terminate called"), std::string::npos) << mib << " MB: " << err;
        EXPECT_FALSE(err.empty()) << mib << " MB: no word on standard error";
    }
}

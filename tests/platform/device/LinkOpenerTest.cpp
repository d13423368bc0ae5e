/*
 * Opens links and checks which are let out, what is logged for each and how the system's opener is
 * started. The real opener stays out of it: only one test turns it on, with a script of its own
 * found first on the PATH.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../TempFolder.h"
#include "platform/device/DebugLog.h"
#include "platform/device/LinkOpener.h"

namespace gc::test {
namespace {

class LinkOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DebugLog::setSink(nullptr);
        DebugLog::clear();
    }
    void TearDown() override {
        // Done here as well as possible early exits: a failed assertion would otherwise leave the
        // opener on for later tests.
        LinkOpener::useSystemOpener(false);
        DebugLog::setSink(&std::cerr);
    }
};

TEST_F(LinkOpenerTest, OnlyHttpsAndStoreLinksGoOut) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme must match exactly, in lower case and from the first character; a space or line
    // break anywhere refuses the link.
    const Case cases[] = {
        {"https://example.com/publisher", true},
        {"market://details?id=com.example.city", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.com", false},
        {"https://", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nopen link: https://forged", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        DebugLog::clear();
        EXPECT_EQ(LinkOpener::open(c.url), c.allowed);
        // One line per link, also for the one with a line break inside.
        ASSERT_EQ(DebugLog::lines().size(), 1u);
        const std::string line = DebugLog::lines()[0];
        EXPECT_EQ(line.rfind(c.allowed ? "open link: " : "link refused", 0), 0u) << line;
    }
}

// A stand-in for the system's opener that writes down the one argument it was given.
TEST_F(LinkOpenerTest, TheSystemOpenerGetsTheLinkAsOneArgumentWithNoShellInBetween) {
    TempFolder bin;
    const auto written = bin / "argument";
    {
        std::ofstream script(bin / "xdg-open");
        // The script notes the number of arguments, a bar and the first argument.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << written.string() << "'\n";
    }
    chmod((bin / "xdg-open").c_str(), 0755);
    // Copied at once, because setenv may invalidate the pointer.
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.path().string() + ":/usr/bin:/bin").c_str(), 1);
    LinkOpener::useSystemOpener(true);
    // A shell would run the parts after the semicolon and inside the brackets. ${IFS} takes the
    // place of spaces, which would get the link refused.
    const std::string url = "https://example.com/a;touch${IFS}pwned$(touch${IFS}pwned)&x='1'";
    const bool opened = LinkOpener::open(url);
    // Restored before the assertion, which may leave the test.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // The opener is this test's only child; once it has ended, its note is whole.
    int status = 0;
    ASSERT_GT(wait(&status), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "opener status " << status;
    std::string got;
    std::getline(std::ifstream(written), got);
    EXPECT_EQ(got, "1|" + url);
    // A shell would have created this file in the working folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace gc::test

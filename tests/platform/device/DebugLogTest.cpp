/*
 * Writes messages to the log and compares what arrives in the sink, in the lines kept in memory
 * and in a log file. The log is one object for the whole process, so the fixture points it at its
 * own stream before each test and back at std::cerr afterwards. One test forks, so that a process
 * can really be killed in the middle of logging.
 */
#include "platform/device/DebugLog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/platform/TempFolder.h"

namespace gc {
namespace {

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on disk. A file that can't be opened reads as empty
    // text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DebugLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DebugLog::setSink(&sink);
        DebugLog::clear();
    }
    void TearDown() override {
        // The stream is a member of the fixture and dies with it, so the log must let go of it
        // first.
        DebugLog::setSink(&std::cerr);
        DebugLog::clear();
    }

    std::ostringstream sink;
};

TEST_F(DebugLogTest, EachMessageGoesToSinkAndMemoryAsOnePlainLine) {
    DebugLog::write("level 3 loaded");
    DebugLog::write("coins: 40");
    EXPECT_EQ(sink.str(), "level 3 loaded\ncoins: 40\n");
    EXPECT_EQ(DebugLog::lines(), (std::vector<std::string>{"level 3 loaded", "coins: 40"}));
}

TEST_F(DebugLogTest, NoMessageCanForgeAnExtraLine) {
    struct Case {
        std::string message;
        std::string written;
    };
    // Line ends at the end of a message are dropped, those inside it are written as visible
    // escapes, and other control characters become \x and two hex digits. Tabs and UTF-8 text pass
    // unchanged. The text with a zero byte is given with its length of 10, since it would
    // otherwise end after "nul".
    const Case cases[] = {
        {"player\nstored settings: damaged", "player\\nstored settings: damaged"},
        {"crlf\r\ninside", "crlf\\r\\ninside"},
        {"lone\rreturn", "lone\\rreturn"},
        {"trailing newline\n", "trailing newline"},
        {"trailing crlf\r\n\r\n", "trailing crlf"},
        {"\n", ""},
        {"", ""},
        {"terminal \x1b[2J escape", "terminal \\x1b[2J escape"},
        {std::string("nul\0inside", 10), "nul\\x00inside"},
        {"form\ffeed and del\x7f", "form\\x0cfeed and del\\x7f"},
        {"tab\tstays", "tab\tstays"},
        {"unicode ✓ stays 日本", "unicode ✓ stays 日本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sink.str("");
        DebugLog::clear();
        DebugLog::write(c.message);
        EXPECT_EQ(sink.str(), c.written + "\n");
        // Stops here when the count is wrong, so that the next line can't index an empty list.
        ASSERT_EQ(DebugLog::lines().size(), 1u);
        EXPECT_EQ(DebugLog::lines()[0], c.written);
    }
}

TEST_F(DebugLogTest, NullSinkIsSilentButLinesAreStillKept) {
    DebugLog::setSink(nullptr);
    DebugLog::write("quiet");
    EXPECT_EQ(sink.str(), "");
    EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{"quiet"});
}

TEST_F(DebugLogTest, MemoryKeepsTheLatestFourThousandLinesWhileTheSinkGetsThemAll) {
    // The first 4000 lines go to memory only, which is why the sink has just the later 6000 to
    // show.
    DebugLog::setSink(nullptr);
    for (int n = 1; n <= 4000; ++n)
        DebugLog::write("line " + std::to_string(n));
    std::vector<std::string> kept = DebugLog::lines();
    ASSERT_EQ(kept.size(), 4000u);
    // At exactly 4000 lines nothing has been dropped yet.
    EXPECT_EQ(kept.front(), "line 1");

    DebugLog::setSink(&sink);
    for (int n = 4001; n <= 10000; ++n)
        DebugLog::write("line " + std::to_string(n));
    kept = DebugLog::lines();
    ASSERT_EQ(kept.size(), 4000u);
    // Of 10000 lines the last 4000 stay, so the oldest kept is 10000 - 4000 + 1 = 6001.
    EXPECT_EQ(kept.front(), "line 6001");
    EXPECT_EQ(kept.back(), "line 10000");
    const std::string written = sink.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 6000);

    DebugLog::clear();
    DebugLog::write("after clearing");
    EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{"after clearing"});
}

TEST_F(DebugLogTest, LogFileIsAppendedToAndKeepsLinesWrittenJustBeforeAKill) {
    test::TempFolder folder;
    const auto file = folder / "game.log";
    // The temporary stream closes at the end of this statement, so its text is on disk before the
    // child opens the file.
    std::ofstream(file) << "from the last run\n";

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::string error;
        // The child leaves through _exit, because returning would run the rest of the test and the
        // folder's clean-up a second time.
        if (!DebugLog::openFile(file, &error))
            _exit(1);
        DebugLog::write("first");
        DebugLog::write("written right before the kill");
        // SIGKILL can't be caught and leaves no chance to flush, so both lines must have left the
        // process by now. The _exit below is reached only if the kill itself fails.
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit status of 1 means the child couldn't open the file.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    EXPECT_EQ(readFile(file), "from the last run\nfirst\nwritten right before the kill\n");
}

TEST_F(DebugLogTest, FileThatCannotBeOpenedLeavesTheSinkAsItWas) {
    test::TempFolder folder;
    // A plain file in the place of a folder makes the open fail for every user, root included.
    std::ofstream(folder / "not-a-folder") << "x";
    const auto file = folder / "not-a-folder" / "game.log";

    std::string error;
    EXPECT_FALSE(DebugLog::openFile(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // The error text is optional: a null pointer is accepted on failure too.
    EXPECT_FALSE(DebugLog::openFile(file, nullptr));

    DebugLog::write("still here");
    EXPECT_EQ(sink.str(), "still here\n");
}

TEST_F(DebugLogTest, ChangingSinkStopsWritingToTheLogFile) {
    test::TempFolder folder;
    const auto file = folder / "game.log";
    ASSERT_TRUE(DebugLog::openFile(file, nullptr));
    DebugLog::write("to the file");
    // Choosing a sink ends the file's turn, and the stream must not receive the earlier line
    // either.
    DebugLog::setSink(&sink);
    DebugLog::write("to the stream");

    EXPECT_EQ(readFile(file), "to the file\n");
    EXPECT_EQ(sink.str(), "to the stream\n");
}

}  // namespace
}  // namespace gc

/*
 * Checks how parseCommandLine turns a list of argument strings into an Options value or a one-line
 * error text. The tests that accept input look for an empty error and then compare single options,
 * while the last one compares whole error messages. Most cases sit in tables that a loop feeds
 * through the parser, so a new rule usually means a new row. No state passes from one parse to the
 * next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(CommandLine, DefaultsAreTheOnesTheGameStartsWith) {
    // The flag matters to the ads check below: with neither --headless nor --script the default is
    // Paced, not Fill.
    const CommandLine line = parseCommandLine({"--headless"});
    ASSERT_EQ(line.error, "");
    const Options& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.dataDir);
    EXPECT_FALSE(o.content);
    EXPECT_EQ(o.scene, "menu");
    EXPECT_EQ(o.level, 0);
    EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
    EXPECT_EQ(o.ads, AdsFill::Fill);
    EXPECT_FALSE(o.script);
    EXPECT_FALSE(o.log);
    EXPECT_FALSE(parseCommandLine({}).options.headless);
}

TEST(CommandLine, EveryOptionIsRead) {
    const CommandLine line = parseCommandLine(
        {"--headless", "--data-dir", "/tmp/d", "--content", "c", "--scene", "main", "--level", "4",
         "--dt", "0.02", "--seed", "77", "--ads", "nofill", "--script", "-", "--log", "out.log"});
    ASSERT_EQ(line.error, "");
    const Options& o = line.options;
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.content, std::filesystem::path("c"));
    EXPECT_EQ(o.scene, "main");
    EXPECT_EQ(o.level, 4);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.ads, AdsFill::NoFill);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.log, std::filesystem::path("out.log"));

    // --screenshot is refused without --frames, so the two are passed together. No --window is
    // given, which lets the same result show the default size of 1280x720.
    const Options window = parseCommandLine({"--frames", "30", "--screenshot", "menu.png"}).options;
    EXPECT_EQ(window.frames, 30);
    EXPECT_EQ(window.windowWidth, 1280);
    EXPECT_EQ(window.windowHeight, 720);
    const Options wide = parseCommandLine({"--window", "1680x720"}).options;
    EXPECT_EQ(wide.windowWidth, 1680);
    EXPECT_EQ(wide.windowHeight, 720);
    EXPECT_EQ(window.screenshot, std::filesystem::path("menu.png"));
}

TEST(CommandLine, AdsArePacedForAPlayerInTheWindowAndFillForScripts) {
    struct Case {
        std::vector<std::string> args;
        AdsFill ads;
    };
    // An explicit --ads wins over the default: --headless alone gives Fill, but --headless with
    // --ads paced gives Paced. --frames alone does not count as a script, so it stays Paced.
    const Case cases[] = {
        {{}, AdsFill::Paced},
        {{"--frames", "30"}, AdsFill::Paced},
        {{"--script", "play.gcs"}, AdsFill::Fill},
        {{"--headless"}, AdsFill::Fill},
        {{"--ads", "fill"}, AdsFill::Fill},
        {{"--headless", "--ads", "paced"}, AdsFill::Paced},
        {{"--script", "-", "--ads", "paced"}, AdsFill::Paced},
        {{"--ads", "nofill"}, AdsFill::NoFill},
    };
    for (const Case& c : cases) {
        // The whole list is printed because the first row has no arguments, so c.args[0] could not
        // serve as its label.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = parseCommandLine(c.args);
        ASSERT_EQ(line.error, "");
        EXPECT_EQ(line.options.ads, c.ads);
    }
}

TEST(CommandLine, ValuesThatLookLikeNumbersOrDashes) {
    struct Case {
        std::vector<std::string> args;
        int level;
        double dt;
    };
    // Both level and dt are checked in each row, so a row that sets one also shows that the other
    // keeps its default.
    const Case cases[] = {
        {{"--level", "-1"}, -1, 1.0 / 60.0},
        {{"--level", "+3"}, 3, 1.0 / 60.0},
        {{"--level", "2", "--level", "5"}, 5, 1.0 / 60.0},  // the last one counts
        {{"--dt", "1e-3"}, 0, 0.001},
        {{"--dt", ".5"}, 0, 0.5},
        {{"--dt", "0.000001"}, 0, 1e-6},  // the shortest frame allowed
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.args);
        // The label is the second argument, so every row here needs at least two.
        EXPECT_EQ(line.error, "") << c.args[1];
        EXPECT_EQ(line.options.level, c.level) << c.args[1];
        EXPECT_DOUBLE_EQ(line.options.dt, c.dt) << c.args[1];
    }
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
}

TEST(CommandLine, ABadCommandLineSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A word such as --headless is not taken as the value of the option before it, yet -1 and -0.1
    // are, and then fail the range check. 1e60 and 1e-60 are out of range although a double can
    // hold them. 1e-44, which still fits a float as a subnormal, gets the microsecond message
    // instead. The two --window sizes that parse fail on one limit each: 100x100 is too small,
    // 9000x720 too wide.
    const Case cases[] = {
        {{"--fast"}, R"(unknown option "--fast")"},
        {{"-x"}, R"(unknown option "-x")"},
        {{"main"}, R"(unexpected argument "main")"},
        {{"--headless", "--scene"}, "--scene needs a value"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--level", "four"}, R"(--level expects a whole number, got "four")"},
        {{"--level", "4.5"}, R"(--level expects a whole number, got "4.5")"},
        {{"--level", "99999999999"}, R"(--level expects a whole number, got "99999999999")"},
        {{"--level", ""}, R"(--level expects a whole number, got "")"},
        {{"--dt", "fast"}, R"(--dt expects a number of seconds, got "fast")"},
        {{"--dt", "0"}, R"(--dt expects seconds above 0, got "0")"},
        {{"--dt", "-0.1"}, R"(--dt expects seconds above 0, got "-0.1")"},
        {{"--dt", "inf"}, R"(--dt expects a number of seconds, got "inf")"},
        {{"--dt", "1e60"}, R"(--dt is out of range, got "1e60")"},
        {{"--dt", "1e-60"}, R"(--dt is out of range, got "1e-60")"},
        {{"--dt", "1e-44"}, R"(--dt expects at least a microsecond (0.000001), got "1e-44")"},
        {{"--dt", "0.00000099"},
         R"(--dt expects at least a microsecond (0.000001), got "0.00000099")"},
        {{"--seed", "-1"}, R"(--seed expects a whole number of 0 or more, got "-1")"},
        {{"--seed", "x"}, R"(--seed expects a whole number of 0 or more, got "x")"},
        {{"--ads", "maybe"}, R"(--ads expects fill, nofill or paced, got "maybe")"},
        {{"--scene", ""}, R"(--scene needs a scene name, got "")"},
        {{"--data-dir", ""}, R"(--data-dir needs a folder, got "")"},
        {{"--script", ""}, "--script needs a file, or - for standard input"},
        {{"--frames", "0"}, R"(--frames expects a whole number above 0, got "0")"},
        {{"--frames", "ten"}, R"(--frames expects a whole number above 0, got "ten")"},
        {{"--screenshot", ""}, R"(--screenshot needs a file, got "")"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N: the frame to save"},
        {{"--headless", "--frames", "3"},
         "--frames, --screenshot and --window need the window, not --headless"},
        {{"--headless", "--window", "1024x768"},
         "--frames, --screenshot and --window need the window, not --headless"},
        {{"--window", "1024"},
         R"(--window expects WIDTHxHEIGHT in pixels, 160x120 to 8192x8192, got "1024")"},
        {{"--window", "1024x"},
         R"(--window expects WIDTHxHEIGHT in pixels, 160x120 to 8192x8192, got "1024x")"},
        {{"--window", "100x100"},
         R"(--window expects WIDTHxHEIGHT in pixels, 160x120 to 8192x8192, got "100x100")"},
        {{"--window", "9000x720"},
         R"(--window expects WIDTHxHEIGHT in pixels, 160x120 to 8192x8192, got "9000x720")"},
    };
    // EXPECT lets the remaining rows run after a mismatch. The label is only the option's name, so
    // the texts in the failure tell rows of one option apart.
    for (const Case& c : cases)
        EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace gc

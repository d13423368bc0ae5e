/*
 * Checks the level countdown from its text format to the end of the level. Tests open a level,
 * enable its objects, let simulated time pass and read the label, the timer's static flags and the
 * stored coins. Timed levels must end when their time is up, while a pause or a win holds the
 * countdown and fight levels leave it off.
 */
#include "MainSceneFixture.h"

namespace gc::test {
namespace {

TEST(TimerFormat, RoundsHalvesAwayFromZeroWithTwoDigits) {
    // Minutes and seconds are formatted separately with no carry: 60 seconds stay "00 : 60", and
    // 29.5 becomes 30.
    const std::tuple<float, float, const char*> cases[] = {
        {1, 50, "01 : 50"},   {0, 60, "00 : 60"},   {0, 0, "00 : 00"},      {2, 29.5f, "02 : 30"},
        {0, 0.4f, "00 : 00"}, {0, 9.5f, "00 : 10"}, {12, 5.49f, "12 : 05"},
    };
    for (const auto& [m, s, text] : cases)
        EXPECT_EQ(timer::format(m, s), text);
}

class TimerTest : public MainSceneFixture {
  protected:
    std::string label() { return text("@timer.timerLabel"); }
};

TEST_F(TimerTest, TimedLevelsRunOutAfterTheirCountdown) {
    const std::pair<int, float> cases[] = {{2, 110}, {4, 150}, {5, 230}, {7, 230}};
    for (const auto& [level, seconds] : cases) {
        SCOPED_TRACE(level);
        // Settings last from one level to the next, so coins start from 0 again and the 50 at the
        // end belong to this run alone.
        settings().setInt("coins", 0);
        openLevel(level);
        manager().enableLevelObjects();
        // The two runs straddle the deadline: for level 2 they stop at 108.5 s and 110.5 s, on
        // either side of 110.
        runSeconds(seconds - 1.5f);
        EXPECT_FALSE(ui().levelEnded());
        runSeconds(2);
        EXPECT_TRUE(ui().levelEnded());
        EXPECT_TRUE(timer::gameOver);
        EXPECT_EQ(label(), "00 : 00");
        EXPECT_EQ(setting("coins"), 50);
    }
}

TEST_F(TimerTest, LabelCountsDownAcrossTheMinute) {
    openLevel(2);
    manager().enableLevelObjects();
    engine.frame(kFrame);
    EXPECT_EQ(label(), "01 : 50");
    // About 0.4 s of the first 50 are left, which rounds to 0 while the minute still stands. The
    // next 0.6 s cross zero: the minute is taken and the seconds restart at 60, so about 59.8
    // shows as 60.
    runSeconds(49.6f);
    EXPECT_EQ(label(), "01 : 00");
    runSeconds(0.6f);
    EXPECT_EQ(label(), "00 : 60");  // the reset value, rounded
    runSeconds(1);
    EXPECT_EQ(label(), "00 : 59");
}

TEST_F(TimerTest, PauseFreezesAndWinningStopsTheCountdown) {
    openLevel(4);
    manager().enableLevelObjects();
    runSeconds(10);
    const std::string atPause = label();
    Time::setTimeScale(0);
    // 200 s is more than the level's whole 150 s, so a countdown that ignored the pause would have
    // ended the level.
    runSeconds(200);
    EXPECT_EQ(label(), atPause);
    EXPECT_FALSE(ui().levelEnded());
    Time::setTimeScale(1);
    manager().LevelObjectiveCompleted();
    const std::string atWin = label();
    runSeconds(200);
    EXPECT_EQ(label(), atWin);
    EXPECT_EQ(setting("coins"), 300);
}

TEST_F(TimerTest, FightLevelsNeverStartTheCountdown) {
    // Enemies that come for a hero standing still must not end the level either.
    settings().setInt("playerHealth", 1000000);
    // These are the levels from 1 to 10 that the timed test leaves out. The 240 s outlast the
    // longest countdown there, 230 s.
    for (int level : {1, 3, 6, 8, 9, 10}) {
        SCOPED_TRACE(level);
        openLevel(level);
        manager().enableLevelObjects();
        runSeconds(240);
        EXPECT_FALSE(timer::enableTime);
        EXPECT_FALSE(ui().levelEnded());
        EXPECT_EQ(label(), "00 : 00");  // as the scene wrote it
    }
}

}  // namespace
}  // namespace gc::test

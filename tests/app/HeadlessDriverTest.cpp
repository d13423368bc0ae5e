/*
 * Plays small scripts through runHeadless inside the test process and compares the exit status,
 * standard output and standard error of each run. The fixture's play() builds the command line,
 * hands the script over as standard input and collects the outcome. In these tests 0 means the
 * script ran through, 1 that an expect or until did not hold, and 2 that something could not run.
 * Plays within one test share a data folder, which is how stored settings pass from run to run.
 * Input and time scale are reached through static calls, so some tests play twice to show that
 * nothing leaks into the next run.
 */
#include "app/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/AllComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/storage/LockHolder.h"

namespace gc {
namespace {

// What the fixture's switcher scene carries: reaches into the engine as game code does.
class SceneSwitcher : public Component {
  public:
    // The new scene does not open inside this call. The scripts below still see the old scene
    // until the frame ends, so a script needs frames 1 before it checks.
    void go(const std::string& scene) { Engine::current().loadScene(scene); }
    // The scale is set through a static call and so could outlive the run; each run has to start
    // it at 1 again.
    void scale(float s) { Time::setTimeScale(s); }
    void say(const std::string& line) { DebugLog::write(line); }
};

// Counts what the game reads of the input, frame by frame, for a script to check.
class InputWatcher : public Component {
  public:
    int jumps = 0;
    // Counts frames, not key presses: a tap that is down for one frame adds 1 here and 1 to jumps.
    int jumpHeldFrames = 0;
    int forwardFrames = 0;
    int touchesBegan = 0;
    // The position of the last touch seen. It keeps its value in frames without touches, so a
    // script can still check it after the finger has lifted.
    float touchX = 0;
    float touchY = 0;
    float screenWidth = 0;
    float screenHeight = 0;
    float dpi = 0;

  protected:
    void onFrame() override {
        const InputState& input = InputState::current();
        // pressed and held are added as numbers, so a frame in which they are true adds 1.
        jumps += input.actions().pressed(Button::Jump);
        jumpHeldFrames += input.actions().held(Button::Jump);
        // Only a push forward counts; a zero or negative axis adds nothing.
        forwardFrames += input.actions().axis(Axis::MoveY) > 0;
        // With several fingers down, the last one in the list leaves its position in touchX and
        // touchY, while each finger that begins is counted.
        for (const Touch& t : input.touches()) {
            touchesBegan += t.phase == TouchPhase::Began;
            touchX = t.position.x;
            touchY = t.position.y;
        }
        screenWidth = input.screenSize().x;
        screenHeight = input.screenSize().y;
        dpi = input.dpi();
    }
};

// What one run left behind. The status starts at -1, which no test here expects, so an outcome
// that was never filled in cannot pass for a good run.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// GoogleTest makes a new fixture object for each test, so each test has its own data folder, while
// every play() inside that test uses the same one.
class HeadlessDriverRun : public ::testing::Test {
  protected:
    // GoogleTest calls this once before the suite's first test, and again for each round when
    // tests are repeated in one process. The function-local static keeps the two test components
    // from being described a second time.
    static void SetUpTestSuite() {
        describeAllComponents();
        static const bool described = [] {
            // The names given here are the ones scripts and scene files use. An operation can be
            // run with call, as in SceneSwitcher.go, and a state can be read with field, as in
            // InputWatcher.jumps.
            ComponentRegistry::instance()
                .describe<SceneSwitcher>("SceneSwitcher")
                .operation("go", &SceneSwitcher::go)
                .operation("scale", &SceneSwitcher::scale)
                .operation("say", &SceneSwitcher::say);
            ComponentRegistry::instance()
                .describe<InputWatcher>("InputWatcher")
                .state("jumps", &InputWatcher::jumps)
                .state("jumpHeldFrames", &InputWatcher::jumpHeldFrames)
                .state("forwardFrames", &InputWatcher::forwardFrames)
                .state("touchesBegan", &InputWatcher::touchesBegan)
                .state("touchX", &InputWatcher::touchX)
                .state("touchY", &InputWatcher::touchY)
                .state("screenWidth", &InputWatcher::screenWidth)
                .state("screenHeight", &InputWatcher::screenHeight)
                .state("dpi", &InputWatcher::dpi);
            return true;
        }();
        (void)described;
    }

    // Runs one script from start to end and returns its results without judging them, so callers
    // can expect failures too. Extra arguments go after the fixed ones, and must themselves parse
    // without an error.
    Outcome play(const std::string& script, std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"--headless", "--content",          GC_TEST_CONTENT_DIR,
                                        "--data-dir", data.path().string(), "--script",
                                        "-"};
        all.insert(all.end(), args.begin(), args.end());
        CommandLine line = parseCommandLine(all);
        // An ASSERT cannot be used here because it returns without a value, and this function
        // returns an Outcome.
        EXPECT_EQ(line.error, "");
        // A setting that meets a held lock fails quickly.
        line.options.settingsLockWait = std::chrono::milliseconds(50);
        // Stands in for standard input, which --script - tells the driver to read.
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        Outcome r;
        r.status = runHeadless(line.options, in, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // Lives as long as the test, so settings written by one play() are there for the next.
    test::TempFolder data;
};

TEST_F(HeadlessDriverRun, PrintWritesEachQueryWithItsValue) {
    // Each line echoes the query as written, quotes included, followed by its value. ResumeButton
    // is active in itself but not visible, because PausePanel above it is inactive. A list field
    // prints its length without an index and the path of an entry with one, and a reference that
    // points at nothing prints none. A setting never stored reads as 0, or as empty text when
    // asked for as a string.
    const Outcome r = play(R"(# every query once
print scene
print text Canvas/Title
print text "Canvas/PausePanel/ResumeButton"
print active Canvas/PausePanel
print active Canvas/PausePanel/ResumeButton
print visible Canvas/PausePanel/ResumeButton
print exists Canvas/Nothing
print exists @uiManager.LevelfailedPanel
print exists #enemy[1]
print position Enemies/Boss
print position Hero
print distance Hero Enemies/Boss
print field Hero MeleeManager.defaultDamage.damage
print field Hero HealthComponent.maxHealth
print field Hero MapController.target
print field Hero MapController.range
print field @uiManager uiManager.gameplay_buttons
print field @uiManager uiManager.gameplay_buttons[1]
print field @uiManager uiManager.LevelfailedPanel
print static levelSelection.loadedLevelno
print setting coins
print setting name string
print timescale
print time
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "scene = menu\n"
              "text Canvas/Title = Grapple City\n"
              "text \"Canvas/PausePanel/ResumeButton\" = Resume\n"
              "active Canvas/PausePanel = false\n"
              "active Canvas/PausePanel/ResumeButton = true\n"
              "visible Canvas/PausePanel/ResumeButton = false\n"
              "exists Canvas/Nothing = false\n"
              "exists @uiManager.LevelfailedPanel = false\n"
              "exists #enemy[1] = true\n"
              "position Enemies/Boss = 10 0 5\n"
              "position Hero = 1 2.5 -3\n"
              "distance Hero Enemies/Boss = 12.298374\n"  // the square root of 9² + 2.5² + 8²
              "field Hero MeleeManager.defaultDamage.damage = 25\n"
              "field Hero HealthComponent.maxHealth = 100\n"
              "field Hero MapController.target = Enemies/Boss\n"
              "field Hero MapController.range = 80\n"
              "field @uiManager uiManager.gameplay_buttons = 2\n"
              "field @uiManager uiManager.gameplay_buttons[1] = Canvas/Coins\n"
              "field @uiManager uiManager.LevelfailedPanel = none\n"
              "static levelSelection.loadedLevelno = 0\n"
              "setting coins = 0\n"
              "setting name string = \n"
              "timescale = 1\n"
              "time = 0\n");
}

TEST_F(HeadlessDriverRun, CallsRunOperationsAndTheirBindings) {
    // Health starts at 100, so 30 damage leaves 70. The next hit of 70.5 is more than what is
    // left, and health must stop at 0 rather than reach -0.5. That death also hides the Skull,
    // which shows that the bound event fired. EnemyDied takes an object as its argument, found
    // once by tag index and once by name.
    const Outcome r = play(R"(call Hero HealthComponent.TakeDamage 30
expect field Hero HealthComponent.currentHealth == 70
expect active Enemies/Boss/Skull == true
# The hero's death event is bound to the boss's markings.
call !enemyObjects.DisableObjectsOnDeath HealthComponent.TakeDamage 70.5
expect field Hero HealthComponent.currentHealth == 0
expect active Enemies/Boss/Skull == false
call @gameMgr gameMgr.EnemyDied #enemy[1]
expect field Manager gameMgr.enemiesToDie == 1
call Manager gameMgr.EnemyDied //Grunt
expect field Manager gameMgr.enemiesToDie == 2
key space
frames 2
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(HeadlessDriverRun, KeysAndTouchesReachTheGameThroughItsInput) {
    // A key waits for the next frame, so the second check still reads 0 jumps. After three frames
    // there is one jump and one held frame: the tap lasted a single frame. A key put down stays
    // down until its up line, hence exactly 10 forward frames out of 15. Touch down and move
    // before the same frame still count as one touch begun, seen at the moved position. The script
    // ends with w held on purpose.
    const Outcome r = play(R"(expect field Switch InputWatcher.jumps == 0
key space
expect field Switch InputWatcher.jumps == 0
frames 3
expect field Switch InputWatcher.jumps == 1
expect field Switch InputWatcher.jumpHeldFrames == 1
key w down
frames 10
expect field Switch InputWatcher.forwardFrames == 10
key w up
frames 5
expect field Switch InputWatcher.forwardFrames == 10
touch down 100 200 1
touch move 120 210 1
frames 1
touch up 120 210 1
frames 1
expect field Switch InputWatcher.touchesBegan == 1
expect field Switch InputWatcher.touchX == 120
expect field Switch InputWatcher.touchY == 210
expect field Switch InputWatcher.screenWidth == 1280
expect field Switch InputWatcher.screenHeight == 720
expect field Switch InputWatcher.dpi == 160
key w down
frames 1
)",
                           {"--scene", "switcher"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Nothing is left held for the next run.
    const Outcome again = play("frames 2\nexpect field Switch InputWatcher.forwardFrames == 0\n",
                               {"--scene", "switcher"});
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST_F(HeadlessDriverRun, AimTurnsAnObjectAndAFollowCameraKeepsTheNewDirection) {
    // The first position fits a camera 5 from a point 1.6 above the origin, pitched 10 degrees:
    // 1.6 + 5 sin 10° is 2.468 and 5 cos 10° is 4.924. Aimed along x, it moves to x -5 at the same
    // height as that point. The last aim is also measured from that point: to z -10 it is a yaw of
    // 180, whereas from the camera's own place at x -5 it would be about 153.4.
    const Outcome view = play(R"(frames 1
expect position HeroCamera ~= "0 2.468 -4.924"
aim Lamp 0 15 8
print position Lamp
aim HeroCamera Tower
frames 30
# Turned about the hero's head: the centre line runs through the tower, and stays.
expect field HeroCamera FollowCamera.yaw ~= 90
expect field HeroCamera FollowCamera.pitch ~= 0
expect position HeroCamera ~= "-5 1.6 0"
aim HeroCamera 0 1.6 -10
frames 1
expect field HeroCamera FollowCamera.yaw ~= 180
)",
                              {"--scene", "view"});
    EXPECT_EQ(view.status, 0) << view.err;
    EXPECT_EQ(view.out, "position Lamp = 0 5 8\n");  // turned, not moved

    // An object's own position gives no direction to turn to, so the run stops with 2 instead of
    // leaving some arbitrary rotation.
    const Outcome self = play("aim Lamp Lamp\n", {"--scene", "view"});
    EXPECT_EQ(self.status, 2);
    EXPECT_EQ(self.err, "script:1: cannot aim Lamp at where it stands\n");
}

// Seen from above, to the object's right positive, whichever way it was turned.
TEST_F(HeadlessDriverRun, BearingIsTheTurnFromWhereAnObjectFacesToAnother) {
    // Height plays no part: the Lamp hangs at y 5 and is still at 0 from the Hero. The figures fit
    // a Tower at x 30, z 0 and the Lamp at z 8: facing along z, the turn is 180 - atan(30 / 8), or
    // 104.93. Once the Lamp faces the other way, the Tower is 75.07 to its left and so negative.
    const Outcome r = play(R"(expect bearing Hero Tower ~= 90
expect bearing Hero Lamp ~= 0
expect bearing Lamp Tower ~= 104.93
aim Lamp 0 5 -1
expect bearing Lamp Tower ~= -75.07
expect bearing Lamp Hero ~= 0
aim Lamp 30 5 8
expect bearing Lamp Hero ~= 90
)",
                           {"--scene", "view"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// A finger that steers moves sideways from where it went down, 10 pixels a degree of the
// angle, up to 100, each frame until it is told off or the script moves or lifts it.
TEST_F(HeadlessDriverRun, SteerHoldsAFingerOffWhereItWentDownByACourseOrBearing) {
    // The offset is always taken from x 170, where the finger went down. 2.862 degrees makes 28.62
    // pixels, so 198.62. FarRight lies more than 10 degrees off and is held at 100 pixels, giving
    // 270, or 70 once the car has turned past it. After off, the finger stays at 70 although the
    // car turns again. A touch move also ends the steering, so 150 holds for two frames.
    const Outcome r = play(R"(touch down 170 300 1
steer 1 course Car LineFrom LineTo
frames 1
# Half a metre to its right, looked at 10 m down the line: atan(0.05) is 2.862 degrees.
expect field Watcher InputWatcher.touchX ~= 198.62
expect field Watcher InputWatcher.touchY == 300
steer 1 bearing Car FarRight
frames 1
expect field Watcher InputWatcher.touchX == 270
aim Car 100 0 0
frames 1
expect field Watcher InputWatcher.touchX == 70
steer 1 off
aim Car FarRight
frames 1
expect field Watcher InputWatcher.touchX == 70
steer 1 bearing Car FarRight
touch move 150 300 1
frames 2
expect field Watcher InputWatcher.touchX == 150
touch up 150 300 1
frames 1
steer 1 bearing Car FarRight
)",
                           {"--scene", "steering"});
    // The finger was lifted just before the last line, and steering does not put it down again by
    // itself.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "script:23: steer: finger 1 is not down (touch down X Y 1 first)\n");
}

TEST_F(HeadlessDriverRun, EnabledTellsWhetherAComponentIsSwitchedOn) {
    const Outcome r = play(R"(expect enabled HeroCamera MotionBlur == false
expect enabled HeroCamera Camera == true
)",
                           {"--scene", "view"});
    EXPECT_EQ(r.status, 0) << r.err;
    // A component that is not there is an error with status 2, not an answer of false, so a
    // misplaced check cannot pass by accident.
    const Outcome missing = play("print enabled Hero Camera\n", {"--scene", "view"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "script:1: no Camera on Hero\n");
}

TEST_F(HeadlessDriverRun, TheLevelIsChosenBeforeTheFirstSceneOpens) {
    // gameMgr reads the chosen level when it is created.
    const Outcome r = play(
        "expect static levelSelection.loadedLevelno == 4\n"
        "expect static gameMgr.selectedLevel == 4\n",
        {"--level", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriverRun, FramesAdvanceScaledTimeAndSecondsCountRealTime) {
    struct Case {
        const char* dt;
        const char* script;
        const char* time;
    };
    // A time that is not a whole number of frames is rounded up, with a little slack for rounding
    // errors. 1.4 over 0.7 as a float is about 2.00000003 and must stay 2 frames, while 0.5000125
    // over 0.25 is 2.00005 and must become 3. Any change to the slack has to stay between those
    // two. With a scale of 0.5, one second still runs ten frames but adds only 0.5 to the time.
    const Case cases[] = {
        {"0.02", "frames 30", "0.6"},
        {"0.1", "seconds 0.5", "0.5"},
        {"0.7", "seconds 1.4", "1.4"},   // 0.7 is a hair short as a float: still two frames
        {"0.25", "seconds 0.3", "0.5"},  // rounded up to whole frames
        {"0.25", "seconds 0", "0"},
        {"0.25", "seconds 0.5000125", "0.75"},  // just past two frames
        {"0.1", "seconds 0.3", "0.3"},          // 0.3 / 0.1 is a hair under 3
        {"0.1", "call Switch SceneSwitcher.scale 0.5\nseconds 1", "0.5"},
        {"0.1", "call Switch SceneSwitcher.scale 0\nframes 10", "0"},
    };
    for (const Case& c : cases) {
        const Outcome r =
            play(std::string(c.script) + "\nexpect time ~= " + c.time + "\nprint time\n",
                 {"--scene", "switcher", "--dt", c.dt});
        EXPECT_EQ(r.status, 0) << c.script << " at " << c.dt << ": " << r.err << r.out;
    }
}

// A player waits for what they see, not for a time: the wait ends in the frame it holds.
TEST_F(HeadlessDriverRun, UntilRunsFramesTillItsCheckHoldsOrItsTimeIsUp) {
    struct Case {
        const char* script;
        int status;
        const char* err;
    };
    // The check is made before any frame runs: in the second case time is already 0.3, and it must
    // still be 0.3 afterwards. The limit counts real time, otherwise a time scale of 0 would make
    // the third wait endless. A wait that fails ends the run with 1, so the expect after it
    // reports nothing.
    const Case cases[] = {
        {"until time >= 0.5 within 2\nexpect time ~= 0.5", 0, ""},
        {"frames 3\nuntil time > 0 within 1\nexpect time ~= 0.3", 0, ""},
        {"call Switch SceneSwitcher.scale 0\nuntil time > 0 within 0.5\nexpect time == 7", 1,
         "script:2: until time > 0 within 0.5 did not hold, got 0\n"},
        {"until scene == main within 0.3\nprint scene", 1,
         "script:1: until scene == main within 0.3 did not hold, got switcher\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = play(c.script, {"--scene", "switcher", "--dt", "0.1"});
        EXPECT_EQ(r.status, c.status) << c.script << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

TEST_F(HeadlessDriverRun, TheTimeScaleStartsAtOneInEveryRun) {
    ASSERT_EQ(
        play("call Switch SceneSwitcher.scale 0\nexpect timescale == 0\n", {"--scene", "switcher"})
            .status,
        0);
    // Six frames at the default 1/60 give 0.1. If the 0 from the run before had stayed, the time
    // would be 0 here.
    const Outcome r = play("expect timescale == 1\nframes 6\nexpect time ~= 0.1\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriverRun, LoadsByScriptAndByTheGameAtTheEndOfAFrame) {
    // A load line in a script takes effect at once, so the next line already sees the new scene
    // without a frames line between.
    Outcome r = play(R"(load main
expect scene == main
expect text Street == "Main street"
expect exists Canvas/Title == false
load menu
expect exists Canvas/Title == true
)");
    EXPECT_EQ(r.status, 0) << r.err;

    // The same change asked for by the game waits for the end of the frame, so the scene that is
    // running is not replaced in the middle of a call.
    r = play(R"(call Switch SceneSwitcher.go "main"
expect scene == switcher
frames 1
expect scene == main
)",
             {"--scene", "switcher"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriverRun, StoredSettingsLastFromOneRunToTheNext) {
    ASSERT_EQ(play("settings set coins 300\nsettings set name \"Ann Lee\"\n").status, 0);
    // Numbers and strings are not converted into each other: the name read as a number gives 0,
    // and coins read as a string gives empty text.
    const Outcome r = play(R"(expect setting coins == 300
expect setting name string == "Ann Lee"
expect setting name == 0
expect setting coins string == ""
expect setting missing == 0
settings set coins -5
expect setting coins == -5
)");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriverRun, SettingThatCannotBeSavedEndsTheRunWithTwo) {
    // Leaves a saved value of 1 behind, so the last run can tell a lost write from a saved one.
    ASSERT_EQ(play("settings set coins 1\n").status, 0);
    test::LockHolder other(data / "settings.db");
    ASSERT_TRUE(other.held());

    Outcome r = play("settings set coins 2\nprint setting coins\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The store tries twice, once at the set and once more when it closes, and the script's own
    // error comes between the two. The print after the failed set never runs, so standard output
    // is empty.
    EXPECT_EQ(r.err,
              "stored settings: could not save \"coins\" (database is locked); it is kept for this "
              "run and tried again at the next write\n"
              "script:1: settings set coins could not be saved (database is locked)\n"
              "stored settings: could not save \"coins\" (database is locked); the store is "
              "closing, so it is lost\n");

    // With the lock gone the old value is read back: the 2 was kept in memory for that run only.
    other.release();
    r = play("expect setting coins == 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(HeadlessDriverRun, SettingIntoAStoreThatCannotBeOpenedEndsTheRunWithTwo) {
    // A folder in the place of the database file makes opening it fail. Reading still works and
    // gives the default 0, so only the set line ends the run.
    std::filesystem::create_directory(data / "settings.db");
    const Outcome r = play("print setting coins\nsettings set coins 2\nprint setting coins\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "setting coins = 0\n");
    // Only the parts known in advance are searched for, as the reason for the failed open is not
    // fixed by this test.
    EXPECT_NE(r.err.find("stored settings: cannot open " + (data / "settings.db").string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("script:2: settings set coins could not be saved (the settings file "
                         "could not be opened, so this run keeps its settings in memory only)\n"),
              std::string::npos)
        << r.err;
}

TEST_F(HeadlessDriverRun, TheLogGoesToStandardErrorOrToTheLogFile) {
    // The last line is meant to fail, so that the run also shows where the driver's own error goes
    // and that it comes after the logged line.
    const std::string script =
        "call Switch SceneSwitcher.say \"ready, steady\"\n"
        "expect log contains \"ready, steady\"\n"
        "expect log contains go\n";
    Outcome r = play(script, {"--scene", "switcher"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "ready, steady\n"
              "script:3: expected log contains go, got \"ready, steady\"\n");

    const std::filesystem::path file = data / "run.log";
    // With a log file, the logged line moves there, and standard error keeps only the driver's
    // message.
    r = play(script, {"--scene", "switcher", "--log", file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "script:3: expected log contains go, got \"ready, steady\"\n");
    std::ifstream in(file);
    std::stringstream logged;
    logged << in.rdbuf();
    EXPECT_EQ(logged.str(), "ready, steady\n");
}

TEST_F(HeadlessDriverRun, TheFirstFailingExpectEndsTheRunWithOne) {
    struct Case {
        const char* script;
        const char* err;
    };
    // The got part quotes a value that is empty or has spaces and leaves menu, 100 and false bare.
    // In the second case a later expect would hold, but it is never reached.
    const Case cases[] = {
        {"expect text Canvas/Title == \"Grapple Town\"\nprint scene",
         "script:1: expected text Canvas/Title == \"Grapple Town\", got \"Grapple City\"\n"},
        {"frames 1\nexpect scene == main\nexpect scene == menu",
         "script:2: expected scene == main, got menu\n"},
        {"expect position Hero ~= \"1 2.5 -2\"",
         "script:1: expected position Hero ~= \"1 2.5 -2\", got \"1 2.5 -3\"\n"},
        {"expect field Hero HealthComponent.maxHealth > 100",
         "script:1: expected field Hero HealthComponent.maxHealth > 100, got 100\n"},
        {"expect setting name string != \"\"",
         "script:1: expected setting name string != \"\", got \"\"\n"},
        {"expect exists Nowhere == true", "script:1: expected exists Nowhere == true, got false\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = play(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        // The first script has a print after its failing expect, so empty output shows that the
        // run stopped there.
        EXPECT_EQ(r.out, "") << c.script;
    }
}

TEST_F(HeadlessDriverRun, ClickTapsWhatLiesOnTopAtTheCentreOfTheObject) {
    struct Case {
        const char* script;
        const char* pressed;  // nullptr: nothing
    };
    // Covered and Hidden can be clicked without an error, since the tap simply lands on whatever
    // is on top at that point. Waiting 0.3 seconds is enough for the second tap to count as a
    // click of its own.
    const Case cases[] = {
        {"click Canvas/Open", "pressed Open"},
        {"click Canvas/Covered", nullptr},
        {"click Canvas/Hidden", nullptr},
        // A finger that slides off before lifting presses nothing.
        {"touch down 200 200\nframes 1\ntouch move 500 500\nframes 1\ntouch up 500 500\nframes 1",
         nullptr},
        // Two taps at one spot in quick succession are a double tap: the second is no click.
        {"click Canvas/Open\nclick Canvas/Open", "pressed Open"},
        {"click Canvas/Open\nseconds 0.3\nclick Canvas/Open", "pressed Open\npressed Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = play(std::string(c.script) + "\nprint log", {"--scene", "buttons"});
        EXPECT_EQ(r.status, 0) << r.err;
        // The log can span several lines, and only its first one follows the "log = " prefix, so
        // the prefix is cut off once before the lines are split.
        const std::string log = r.out.substr(std::string("log = ").size());
        std::string pressed;
        std::istringstream lines(log);
        // Keeps just the lines that start with "pressed " and joins them without a final newline,
        // so other log output does not disturb the comparison.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("pressed ", 0) == 0)
                pressed += (pressed.empty() ? "" : "\n") + line;
        EXPECT_EQ(pressed, c.pressed ? c.pressed : "");
    }
}

TEST_F(HeadlessDriverRun, WhatCannotRunEndsTheRunWithTwo) {
    struct Case {
        const char* script;
        std::vector<std::string> args;
        const char* errStart;  // the rest of the line is the lookup's or the loader's own
        const char* out;       // what ran before
    };
    // The expected output tells when a fault is found. Syntax, misspelt types or fields and frame
    // totals are checked before the first line runs, so an earlier print leaves nothing. Missing
    // objects, components and scenes are found only on reaching the line, so the earlier print is
    // there. The limit covers the frames worked out from seconds: 20000000 seconds at 0.01 is two
    // billion, over the limit of one billion. A broken scene asked for by the game fails at the
    // end of the frame, after the first print but before the second.
    const Case cases[] = {
        // Bad lines stop the script before anything in it runs.
        {"print scene\nframes x", {}, "script:2: frames expects", ""},
        {"print scene\nclick Canvas/Title",
         {},
         "script:2: click: Canvas/Title has no UI rectangle (UiRect)\n",
         "scene = menu\n"},
        {"click Loose", {"--scene", "buttons"}, "script:1: click: Loose is not on a canvas\n", ""},
        // A misspelt name in a path is a bad line, not an object that isn't there.
        {"print scene\nexpect exists @uiManagr.levelCompletePanel == false",
         {},
         "script:2: path \"@uiManagr.levelCompletePanel\": unknown component type \"uiManagr\"\n",
         ""},
        {"print scene\nexpect exists @uiManager.levelCompletePanl == false",
         {},
         "script:2: path \"@uiManager.levelCompletePanl\": uiManager has no field",
         ""},
        {"print scene\nframes 999999999999",
         {},
         "script:2: the script would run more than 1000000000 frames\n",
         ""},
        {"seconds 1e308", {}, "script:1: the script would run more than 1000000000 frames\n", ""},
        {"seconds 20000000", {"--dt", "0.01"}, "script:1: the script would run more than", ""},
        {"print scene\nprint active Nowhere",
         {},
         "script:2: no object at Nowhere (",
         "scene = menu\n"},
        {"print text Hero", {}, "script:1: no TextLabel on Hero\n", ""},
        // Headless, nothing is drawn to save.
        {"print scene\nscreenshot menu.png",
         {},
         "script:2: screenshot needs the window (run without --headless)\n",
         "scene = menu\n"},
        {"print field Canvas HealthComponent.maxHealth",
         {},
         "script:1: no HealthComponent on Canvas\n",
         ""},
        {"print field UI uiManager.gameplay_buttons[2]",
         {},
         "script:1: uiManager.gameplay_buttons[2] is past the end (2 entries) on UI\n",
         ""},
        {"call Canvas HealthComponent.TakeDamage 5",
         {},
         "script:1: no HealthComponent on Canvas\n",
         ""},
        {"call #nobody HealthComponent.TakeDamage 5", {}, "script:1: no object at #nobody (", ""},
        {"call Manager gameMgr.EnemyDied //Nobody", {}, "script:1: no object at //Nobody (", ""},
        {"load nowhere", {}, "scene ", ""},
        {"print scene\nload broken\nprint scene", {}, "scene ", "scene = menu\n"},
        {"call Switch SceneSwitcher.go \"broken\"\nprint scene\nframes 1\nprint scene",
         {"--scene", "switcher"},
         "scene ",
         "scene = switcher\n"},
        {"print scene", {"--scene", "nowhere"}, "scene ", ""},
    };
    for (const Case& c : cases) {
        const Outcome r = play(c.script, c.args);
        EXPECT_EQ(r.status, 2) << c.script;
        // rfind with position 0 can match only at the start, so this means "begins with".
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << c.script << "\ngot: " << r.err;
        // A failure must give exactly one line, with no follow-up messages after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, c.out) << c.script;
    }
}

TEST_F(HeadlessDriverRun, SceneErrorsNameTheFile) {
    Outcome r = play("load broken");
    EXPECT_NE(r.err.find("broken.json"), std::string::npos) << r.err;
    // The script is empty, so this error comes from opening the first scene, not from a script
    // line.
    r = play("", {"--scene", "nowhere"});
    EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
}

TEST_F(HeadlessDriverRun, SetUpFailuresEndTheRunWithTwo) {
    // The options shared by all cases. Each copy below changes one setting, so the failure can
    // come only from that setting.
    const Options base = parseCommandLine({"--headless", "--content", GC_TEST_CONTENT_DIR,
                                           "--data-dir", data.path().string()})
                             .options;
    struct Case {
        Options options;
        std::string err;
    };
    Options noScript = base;
    noScript.script = (data / "missing.gcs").string();
    Options badLog = base;
    // The folder above the log file does not exist, and opening the log must not create it.
    badLog.log = data / "no-such-folder" / "run.log";
    Options folderScript = base;
    // On Linux a folder can be opened for reading and fails only when it is read, so it is told
    // apart here from an empty script.
    folderScript.script = data.path().string();
    Options fileData = base;
    { std::ofstream(data / "plain-file") << "x"; }
    // The braces above close the stream at once, so the file is on disk before the run. A data
    // folder cannot be made where a plain file already stands.
    fileData.dataDir = data / "plain-file";
    const Case cases[] = {
        {noScript, "grapple-city: cannot read the script "},
        {folderScript,
         "grapple-city: cannot read the script " + data.path().string() + ": it is a folder\n"},
        {badLog, "grapple-city: cannot open log file "},
        {fileData, "grapple-city: "},
    };
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runHeadless(c.options, in, out, err), 2) << c.err;
        // Only the start is compared, since the system's own reason may follow it.
        EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
    }
}

// Records what had been written each time the stream was flushed.
class FlushRecorder : public std::stringbuf {
  public:
    std::vector<std::string> flushed;

  protected:
    // Flushing an ostream ends up here. str() returns everything written so far, not just the new
    // part, so entries grow from flush to flush; 0 reports success.
    int sync() override {
        flushed.push_back(str());
        return 0;
    }
};

TEST_F(HeadlessDriverRun, EachPrintedLineIsFlushedAsItIsWritten) {
    const CommandLine line =
        parseCommandLine({"--headless", "--content", GC_TEST_CONTENT_DIR, "--data-dir",
                          data.path().string(), "--script", "-"});
    std::istringstream in("print scene\nframes 2\nprint timescale\n");
    FlushRecorder recorder;
    std::ostream out(&recorder);
    std::ostringstream err;
    ASSERT_EQ(runHeadless(line.options, in, out, err), 0) << err.str();
    // One entry for each print and none for frames 2. A program that reads the output through a
    // pipe therefore gets each answer as soon as it is written.
    const std::vector<std::string> expected = {"scene = menu\n", "scene = menu\ntimescale = 1\n"};
    EXPECT_EQ(recorder.flushed, expected);
}

TEST_F(HeadlessDriverRun, WithoutAScriptItOpensTheSceneAndEnds) {
    const Options o = parseCommandLine({"--headless", "--content", GC_TEST_CONTENT_DIR,
                                        "--data-dir", data.path().string()})
                          .options;
    std::istringstream in("print scene\n");  // not read: no --script -
    std::ostringstream out;
    std::ostringstream err;
    // The waiting line on the input would print the scene if it were read, so empty output proves
    // that the stream was left alone.
    EXPECT_EQ(runHeadless(o, in, out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace gc

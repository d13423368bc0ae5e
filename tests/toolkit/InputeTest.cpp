/*
 * Feeds raw touches to the shared input state and checks how Inpute turns them into taps, double
 * taps, drags, zoom and a moving view. A gesture is noted by OnInputDown() at the press and judged
 * by InputType() or WaitInputType() after the lift, so that order has to be kept. Inpute, the
 * input and the clock keep their state between calls, so each fixture test begins with
 * freshProcess(). Most tests move only the clock; those that wait for a callback also run an
 * engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"

namespace gc::test {
namespace {

class InputeTest : public ::testing::Test {
  protected:
    void SetUp() override { freshProcess(); }
    static InputState& input() { return InputState::current(); }
    // Moves the clock without an engine frame, so no sequence or component runs.
    static void advance(float seconds) { Time::beginFrame(seconds); }
    // A press and lift of finger 0, up to where a button would classify it.
    static void press(glm::vec2 down, glm::vec2 up) {
        // The press and the lift fall into separate input frames. OnInputDown() has to run while
        // the finger is down, because the later judgement measures from the press it notes.
        input().beginFrame();
        input().touchDown(0, down);
        Inpute::OnInputDown();
        input().beginFrame();
        input().touchUp(0, up);
    }
    static Click tap(glm::vec2 down, glm::vec2 up) {
        press(down, up);
        return Inpute::InputType();
    }
};

TEST_F(InputeTest, AReleaseIsATapNearItsPressAndADragFartherOrWithAFingerLeft) {
    struct Case {
        const char* what;
        glm::vec2 up;
        bool secondFingerHeld;
        Click expected;
    };
    // The swipe distance is 8 here and the comparison is strict: 7.9 away is still a tap, exactly
    // 8 is a drag.
    const Case cases[] = {
        {"at the press position", {100, 100}, false, Click::Tap},
        {"just under the swipe distance away", {107.9f, 100}, false, Click::Tap},
        {"the swipe distance away", {100, 108}, false, Click::Drag},
        {"far away", {400, 300}, false, Click::Drag},
        {"while a second finger is still down", {100, 100}, true, Click::Drag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input().reset();
        advance(1);  // far from any earlier tap
        // This finger goes down first and is not lifted, so finger 0 leaves one behind even though
        // it lifts where it pressed.
        if (c.secondFingerHeld)
            input().touchDown(1, {600, 600});
        input().touchDown(0, {100, 100});
        Inpute::OnInputDown();
        input().touchUp(0, c.up);
        EXPECT_EQ(Inpute::InputType(), c.expected);
    }
}

TEST_F(InputeTest, BeforeInitialiseNothingIsATap) {
    Inpute::reset();
    EXPECT_EQ(tap({100, 100}, {100, 100}), Click::Drag);
    // A density of 0 leaves Inpute as it was before Initialize(): even a lift exactly at its press
    // is a drag.
    input().setScreen({1280, 720}, 0);  // a screen that can't tell its density
    Inpute::Initialize();
    EXPECT_EQ(tap({100, 100}, {100, 100}), Click::Drag);
}

TEST_F(InputeTest, ADoubleTapIsTimedFromTheLastSingleTap) {
    struct Case {
        const char* what;
        std::vector<float> times;
        std::vector<Click> expected;
    };
    // The wait ends somewhere between 0.2 and 0.3 s and runs from the last single tap. In the
    // second row the tap at 0.3 comes only 0.1 s after a double tap, but 0.3 s after the single
    // one, so it is single again.
    const Case cases[] = {
        {"0, 0.1, 0.2", {0.0f, 0.1f, 0.2f}, {Click::Tap, Click::DoubleTap, Click::DoubleTap}},
        {"0, 0.2, 0.3", {0.0f, 0.2f, 0.3f}, {Click::Tap, Click::DoubleTap, Click::Tap}},
        {"0, 0.3", {0.0f, 0.3f}, {Click::Tap, Click::Tap}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs again for each case, so the last tap of the case before can't pair with the first
        // of this one.
        SetUp();
        advance(5);
        const double start = Time::time();
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            // Advances by what is left to the absolute time of the tap, so rounding doesn't build
            // up from tap to tap.
            advance(static_cast<float>(start + c.times[i] - Time::time()));
            EXPECT_EQ(tap({300, 300}, {300, 300}), c.expected[i]) << "tap " << i;
        }
    }
}

TEST_F(InputeTest, WhileTheGameIsPausedTapsASecondApartAreSingleTaps) {
    advance(1);
    // Game time stands still from here, yet a gap of 1 s and one of 0.1 s are told apart, so taps
    // are timed by a clock that ignores the time scale.
    Time::setTimeScale(0);
    EXPECT_EQ(tap({300, 300}, {300, 300}), Click::Tap);
    advance(1);
    EXPECT_EQ(tap({300, 300}, {300, 300}), Click::Tap);
    advance(0.1f);
    EXPECT_EQ(tap({300, 300}, {300, 300}), Click::DoubleTap);
    Time::setTimeScale(1);
}

TEST_F(InputeTest, ASecondTapElsewhereIsASingleTap) {
    advance(1);
    EXPECT_EQ(tap({300, 300}, {300, 300}), Click::Tap);
    advance(0.1f);
    // Soon enough for a double tap, but 20 away from the first, so it starts over as a single tap.
    EXPECT_EQ(tap({320, 300}, {320, 300}), Click::Tap);
}

TEST_F(InputeTest, WaitInputTypeHoldsATapBackAndADoubleTapReplacesIt) {
    Engine engine;
    Component& host = engine.createObject("Host").addComponent<Component>();
    std::vector<Click> heard;
    const auto listen = [&](Click c) { heard.push_back(c); };
    const auto runFor = [&](float seconds) {
        // The small slack keeps the rounding of the added steps from running one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
            engine.frame(0.05f);
    };
    runFor(1);

    press({200, 200}, {200, 200});
    Inpute::WaitInputType(host, listen);
    // After 0.2 s a second tap could still come, so nothing is reported; by 0.3 s the wait is over
    // and the tap is passed on.
    runFor(0.2f);
    EXPECT_TRUE(heard.empty());
    runFor(0.1f);
    EXPECT_EQ(heard, (std::vector<Click>{Click::Tap}));

    heard.clear();
    runFor(1);
    press({200, 200}, {200, 200});
    Inpute::WaitInputType(host, listen);
    runFor(0.1f);
    press({200, 200}, {200, 200});
    // The double tap is reported during this call, without a frame. The tap held back from 0.1 s
    // earlier is dropped, as the further second below shows.
    Inpute::WaitInputType(host, listen);
    EXPECT_EQ(heard, (std::vector<Click>{Click::DoubleTap}));
    runFor(1);
    EXPECT_EQ(heard, (std::vector<Click>{Click::DoubleTap}));

    heard.clear();
    press({600, 200}, {600, 200});
    Inpute::WaitInputType(host, listen);
    // The holding back runs on game time, unlike the judgement of double taps, so a pause keeps
    // the tap waiting until the game goes on.
    Time::setTimeScale(0);
    runFor(1);
    EXPECT_TRUE(heard.empty());
    Time::setTimeScale(1);
    runFor(0.3f);
    EXPECT_EQ(heard, (std::vector<Click>{Click::Tap}));
}

TEST_F(InputeTest, DragIsTheFirstFingersMoveOverTheScreenWidth) {
    // With no finger down there is no movement to report.
    EXPECT_EQ(Inpute::Drag(), glm::vec2(0.0f));
    input().setScreen({1000, 600}, 160);
    input().touchDown(0, {500, 300});
    // Starts a new input frame, so the move is measured from where the finger stood at the press.
    input().beginFrame();
    input().touchMove(0, {500, 310});
    EXPECT_FLOAT_EQ(Inpute::Drag().x, 0.0f);
    // Both axes are divided by the width: 10 / 1000 = 0.01, where the height of 600 would give
    // 0.017.
    EXPECT_FLOAT_EQ(Inpute::Drag().y, 0.01f);
}

TEST_F(InputeTest, ZoomSwallowsTheFirstSamplesOfAPressAndThenReportsTheChange) {
    input().touchDown(0, {100, 100});
    input().touchDown(1, {200, 100});
    Inpute::OnInputDown();
    EXPECT_EQ(Inpute::Zoom(), 0.0f);  // only measures
    // The fingers go from 100 to 150 apart, and then to 130, and each call returns the change
    // since the call before.
    input().touchMove(1, {250, 100});
    EXPECT_FLOAT_EQ(Inpute::Zoom(), 50.0f);
    input().touchMove(1, {230, 100});
    EXPECT_FLOAT_EQ(Inpute::Zoom(), -20.0f);

    // After a lift the next two samples report 0, but they still move the reference: the last call
    // gives 220 - 210 = 10 and not the 90 since the last reported sample.
    Inpute::OnInputUp();
    input().touchMove(1, {300, 100});
    EXPECT_EQ(Inpute::Zoom(), 0.0f);
    input().touchMove(1, {310, 100});
    EXPECT_EQ(Inpute::Zoom(), 0.0f);
    input().touchMove(1, {320, 100});
    EXPECT_FLOAT_EQ(Inpute::Zoom(), 10.0f);

    input().touchUp(1, {320, 100});
    EXPECT_EQ(Inpute::Zoom(), 0.0f);  // one finger
}

class PanZoomTest : public InputeTest {
  protected:
    // The content hangs under the target, so scaling or moving the target carries it along.
    void SetUp() override {
        InputeTest::SetUp();
        content = &target->createChild("Content");
    }
    // Must stay before `target`, whose initialiser creates its object in this engine.
    Engine engine;
    SceneObject* target = &engine.createObject("Target");
    SceneObject* content = nullptr;
};

TEST_F(PanZoomTest, ZoomingAboutAPointKeepsThatPointInPlace) {
    Transform& t = target->transform();
    const glm::vec3 before = content->transform().worldMatrix() * glm::vec4(10, 4, 0, 1);
    // The point is given in the content's own coordinates. At scale 2 it would land on (20, 8), so
    // the target has to move by (-10, -4) to hold it at (10, 4); the content's local position is
    // left alone.
    Inpute::SetTargetOnZoom(t, content->transform(), 2, {10, 4});
    const glm::vec3 after = content->transform().worldMatrix() * glm::vec4(10, 4, 0, 1);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_EQ(content->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(PanZoomTest, ZoomIsHeldWithinItsHardLimits) {
    // The target is not reset between the two, so the second starts at 0.03. That it ends at 100
    // shows that the value is the new scale and not a factor, since 500 * 0.03 is only 15.
    for (auto [value, kept] : {std::pair{0.01f, 0.03f}, {500.0f, 100.0f}}) {
        SCOPED_TRACE(value);
        Inpute::SetTargetOnZoom(target->transform(), content->transform(), value, {0, 0});
        EXPECT_EQ(target->transform().localScale(), glm::vec3(kept, kept, 1.0f));
    }
}

TEST_F(PanZoomTest, ZoomEasesBackIntoItsLimitsWithTheFrameTime) {
    // The expected values fit a step of ten times the frame time, at most the whole way: at 0.02 s
    // a fifth of the gap from 0.5 to 1 is closed, giving 0.6, and from 0.1 s on the limit is
    // reached at once without overshooting.
    for (auto [dt, expected] : {std::pair{0.02f, 0.6f}, {0.1f, 1.0f}, {0.5f, 1.0f}}) {
        SCOPED_TRACE(dt);
        target->transform().setLocalScale(glm::vec3(0.5f));
        Time::beginFrame(dt);
        Inpute::ZoomingBackToBoundaries(target->transform(), content->transform());
        EXPECT_NEAR(target->transform().localScale().x, expected, 1e-5f);
    }
}

TEST_F(PanZoomTest, AViewZoomedOutTooFarEasesBackToTheOrigin) {
    Inpute::minZoom = 1;
    target->transform().setLocalScale(glm::vec3(0.5f));
    target->transform().setLocalPosition({4, -2, 0});
    Time::beginFrame(0.02f);
    Inpute::ZoomingBackToBoundaries(target->transform(), content->transform());
    const glm::vec3 once = target->transform().position();
    // The clock isn't advanced here, so each call eases by the same 0.02 s.
    for (int i = 0; i < 60; ++i)
        Inpute::ZoomingBackToBoundaries(target->transform(), content->transform());
    EXPECT_LT(glm::length(glm::vec2(target->transform().position())), glm::length(glm::vec2(once)));
    EXPECT_NEAR(target->transform().position().x, 0.0f, 0.02f);
}

TEST_F(PanZoomTest, BoundariesKeepTheViewWithinTheScreenAndItsMargin) {
    input().setScreen({10, 20}, 160);
    Inpute::Initialize();
    struct Case {
        glm::vec3 from, kept;
    };
    // The view may go one and a half screens from the origin each way: 15 for the width of 10, 30
    // for the height of 20. Each axis is held by itself, z is not touched, and a position inside
    // stays exactly as it was.
    const Case cases[] = {
        {{100, 100, 3}, {15, 30, 3}},
        {{-100, -100, 0}, {-15, -30, 0}},
        {{5, -7, 0}, {5, -7, 0}},
    };
    for (const Case& c : cases) {
        target->transform().setPosition(c.from);
        Inpute::SetBoundaries(target->transform());
        EXPECT_EQ(target->transform().position(), c.kept);
    }
}

TEST(InputeDirection, TheLargerMovementDecidesAndATieIsVertical) {
    using enum TouchDirection;
    struct Case {
        glm::vec2 delta;
        TouchDirection direction;
    };
    // The larger of the two absolute movements picks the axis. In a tie the vertical wins, so (5,
    // -5) is Down, and a vertical movement of 0 counts as Up.
    const Case cases[] = {{{5, -5}, Down}, {{-3, 1}, Left}, {{0, 0}, Up},
                          {{6, 1}, Right}, {{1, 6}, Up},    {{-1, -6}, Down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y);
        EXPECT_EQ(Inpute::GetTouchDirection(c.delta), c.direction);
    }
}

}  // namespace
}  // namespace gc::test

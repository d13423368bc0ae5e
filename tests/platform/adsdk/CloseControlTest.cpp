/*
 * Checks where the ad's close control sits and which touches count as a tap on it. A frame here
 * moves the clock, pumps the SDK and then hands the touches to the control, in that order. A close
 * accepted in one frame is therefore carried out by the pump of the next, and the tests end on an
 * empty frame before they look. Positions are in pixels with y upwards.
 */
#include "platform/adsdk/CloseControl.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/adsdk/AdsSdk.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"

namespace gc::test {
namespace {

constexpr glm::vec2 kScreen{1280, 720};

// A full-screen ad that stays until it is closed, and a finger on a 1280 x 720 screen.
class CloseControlTest : public ::testing::Test {
  protected:
    CloseControlTest() {
        Time::reset();
        DebugLog::setSink(nullptr);
        AdsSdkSettings sdk;
        sdk.fullScreenSeconds = 0;
        AdsSdk::configure(sdk);
    }
    ~CloseControlTest() override {
        AdsSdk::configure({});
        DebugLog::setSink(&std::cerr);
    }
    void cover() {
        ASSERT_TRUE(AdsSdk::showFullScreen(
            {AdFormat::Interstitial, "interstitial test", {}, {}, {}, [this] { ++closed; }}));
        // Lets the SDK report the opening and shows the control a covered screen without touches
        // before a test sends its own.
        frame({});
    }
    // One frame: the SDK's events, then the frame's touches.
    void frame(const std::vector<Touch>& touches) {
        Time::beginFrame(1.0f / 60);
        AdsSdk::pump();
        control.handle(touches, kScreen);
    }

    // One control serves all the cases of a test, so a press left unfinished in one case must not
    // count in the next.
    CloseControl control;
    int closed = 0;
};

TEST_F(CloseControlTest, SitsInTheTopRightCornerAtAFingersSize) {
    struct Case {
        glm::vec2 screen;
        float side;
    };
    // 64.8 is 0.09 of 720. The same share of 240 and 2160 would be 21.6 and 194.4, so the other
    // two rows show the side held at 44 and at 96.
    const Case cases[] = {{{1280, 720}, 64.8f}, {{320, 240}, 44}, {{3840, 2160}, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << " x " << c.screen.y);
        // Left, bottom, width and height.
        const glm::vec4 area = CloseControl::area(c.screen);
        EXPECT_NEAR(area.z, c.side, 1e-3f);
        EXPECT_EQ(area.z, area.w);
        // A third of its side in from the top and right edges.
        EXPECT_NEAR(c.screen.x - (area.x + area.z), c.side / 3, 1e-3f);
        EXPECT_NEAR(c.screen.y - (area.y + area.w), c.side / 3, 1e-3f);
    }
}

TEST_F(CloseControlTest, OnlyATapOnTheControlClosesTheAd) {
    const glm::vec4 a = CloseControl::area(kScreen);
    const glm::vec2 on(a.x + a.z / 2, a.y + a.w / 2), off(640, 360);
    const glm::vec2 edge(a.x + a.z, a.y);  // its bottom-right corner still counts
    struct Case {
        const char* what;
        // The outer list is frames, the inner one the touches within a frame, in order.
        std::vector<std::vector<Touch>> frames;
        int closed;
    };
    const Case cases[] = {
        {"down and up on it", {{{0, TouchPhase::Began, on}}, {{0, TouchPhase::Ended, on}}}, 1},
        {"in one frame", {{{0, TouchPhase::Began, on}, {0, TouchPhase::Ended, on}}}, 1},
        {"on its corner", {{{0, TouchPhase::Began, edge}}, {{0, TouchPhase::Ended, edge}}}, 1},
        {"slid off before lifting",
         {{{0, TouchPhase::Began, on}},
          {{0, TouchPhase::Moved, off}},
          {{0, TouchPhase::Ended, off}}},
         0},
        {"went down elsewhere", {{{0, TouchPhase::Began, off}}, {{0, TouchPhase::Ended, on}}}, 0},
        {"another finger lifted on it",
         {{{0, TouchPhase::Began, on}}, {{1, TouchPhase::Ended, on}}},
         0},
        {"a tap in the middle of the ad",
         {{{0, TouchPhase::Began, off}}, {{0, TouchPhase::Ended, off}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed = 0;
        // Cases that expect no close leave their ad up. Configuring again with the same settings
        // takes it away, so that cover() can show the next one.
        AdsSdk::configure(AdsSdk::settings());
        cover();
        for (const auto& touches : c.frames)
            frame(touches);
        frame({});  // the close is heard a frame later
        EXPECT_EQ(closed, c.closed);
        // The callback's count and the SDK's own state have to agree: the ad is gone exactly when
        // the close was heard.
        EXPECT_EQ(AdsSdk::covering(), c.closed == 0);
    }
}

TEST_F(CloseControlTest, AFingerHeldFromBeforeTheAdDoesNotCloseIt) {
    const glm::vec4 a = CloseControl::area(kScreen);
    const glm::vec2 on(a.x + a.z / 2, a.y + a.w / 2);
    // The finger is already on the control's place when the ad appears. Its lift lands there too,
    // but a tap needs its start under the ad as well.
    frame({{0, TouchPhase::Began, on}});  // nothing covers the screen yet
    cover();
    frame({{0, TouchPhase::Ended, on}});
    frame({});
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(AdsSdk::covering());
}

}  // namespace
}  // namespace gc::test

/*
 * Checks how a half-second fade falls from full cover to hidden, using the alpha of its image as
 * the measure, both when it is started again midway and while game time stands still.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/ScreenFade.h"

namespace gc::test {
namespace {

class ScreenFadeTest : public CanvasFixture {
  protected:
    ScreenFadeTest() {
        SceneObject& o = uiObject({640, 360}, {1280, 720});
        fade = &o.addComponent<ScreenFade>();
        fade->seconds = 0.5f;
    }
    float cover() const { return fade->object().getComponent<UiImage>()->colour.a; }
    void seconds(float s) {
        // Steps of a hundredth of a second; adding 0.5 rounds the count, so 0.3 gives 30 frames
        // even if the product falls just short.
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5f); ++i)
            engine.frame(0.01f);
    }

    ScreenFade* fade = nullptr;
};

TEST_F(ScreenFadeTest, ItCoversTheScreenAtOnceThenClearsAndHidesItself) {
    fade->FadeIn();
    EXPECT_TRUE(fade->object().activeSelf());
    EXPECT_FLOAT_EQ(cover(), 1);
    seconds(0.25f);
    EXPECT_NEAR(cover(), 0.5f, 0.05f);
    seconds(0.3f);
    EXPECT_FALSE(fade->object().activeSelf());
}

TEST_F(ScreenFadeTest, ASecondFadeStartsFromCoveredAndAPauseHoldsIt) {
    fade->FadeIn();
    seconds(0.4f);
    fade->FadeIn();
    EXPECT_FLOAT_EQ(cover(), 1);
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_FLOAT_EQ(cover(), 1);
    Time::setTimeScale(1);
    seconds(0.25f);
    EXPECT_NEAR(cover(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace gc::test

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/RadarView.h"
#include "platform/render/SceneView.h"
#include "platform/ui/Canvas.h"

namespace gc {
namespace {

// At 1280 x 720 the 180 px radar's middle is 110 px from the right and 190 px from the top.
const glm::vec2 kMiddle(1280 - 110, 720 - 190);
constexpr float kRadius = 90;

// Which way an item's picture points: the arrowhead sprite points up before its turn.
glm::vec2 pointing(const UiDrawItem& item) {
    return {-std::sin(item.turn), std::cos(item.turn)};
}

class RadarViewTest : public ::testing::Test {
  protected:
    MapMarker& marked(const std::string& tag, glm::vec3 at) {
        SceneObject& o = engine.createObject(tag);
        o.setTag(tag);
        o.transform().setLocalPosition(at);
        return o.addComponent<MapMarker>();
    }
    std::vector<UiDrawItem> items(glm::ivec2 screen = {1280, 720}) {
        return radarDrawItems(engine, screen);
    }

    Engine engine;
    SceneObject& hero = engine.createObject("Hero");
    MapController& map = engine.createObject("MiniMap").addComponent<MapController>();
};

TEST_F(RadarViewTest, BlipsLieAroundTheTrackedObjectAtTheRadarsScale) {
    map.target = Ref<SceneObject>(&hero);
    map.range = 150;
    hero.transform().setLocalPosition({10, 0, 10});
    marked("Enemy", {10, 0, 85});   // 75 m ahead: half way to the top of the rim
    marked("car", {-139, 0, 10});   // 149 m to the left, just in range: at the left of the rim
    marked("Enemy", {10, 0, 300});  // out of range
    const std::vector<UiDrawItem> shown = items();
    // The disc, the north mark, two blips, the tracked object last, on top.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].screen.centre(), kMiddle);
    EXPECT_EQ(shown[0].screen.size, glm::vec2(2 * kRadius));
    EXPECT_EQ(shown[2].screen.centre(), kMiddle + glm::vec2(0, 45));
    EXPECT_EQ(glm::vec3(shown[2].colour), tagColour("Enemy"));
    // The dot kept whole inside the rim, its left edge on it.
    const glm::vec2 left = shown[3].screen.centre() - kMiddle;
    EXPECT_FLOAT_EQ(left.y, 0);
    EXPECT_NEAR(left.x - shown[3].screen.size.x / 2, -kRadius, 0.01f);
    EXPECT_EQ(shown[4].screen.centre(), kMiddle);
    EXPECT_EQ(shown[4].colour, glm::vec4(1));
}

TEST_F(RadarViewTest, NorthAndTheWayToFarObjectivesShowOnTheRimAsTheViewLooks) {
    map.target = Ref<SceneObject>(&hero);
    map.range = 100;
    hero.transform().setEulerAngles({0, 90, 0});          // the hero faces east
    marked("checkpoint", {0, 0, -400}).objective = true;  // far to the south
    marked("car", {0, 0, -400});                          // as far, no objective: not shown
    // The view looks west, past the hero's back.
    engine.createObject("View").addComponent<Camera>().object().transform().lookAlong({-1, 0, 0});
    const std::vector<UiDrawItem> shown = items();
    ASSERT_EQ(shown.size(), 4u);
    struct Case {
        const char* what;
        const UiDrawItem& item;
        glm::vec2 way;  // on the radar, from its middle
        bool onRim;
    };
    const Case cases[] = {
        // Looking west, north is to the right and south to the left.
        {"the north mark", shown[1], {1, 0}, true},
        {"the objective", shown[2], {-1, 0}, true},
        {"the tracked object", shown[3], {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 from = c.item.screen.centre() - kMiddle;
        if (c.onRim) {
            EXPECT_NEAR(glm::distance(glm::normalize(from), c.way), 0, 1e-4f);
            EXPECT_GT(glm::length(from), kRadius - 20);
            EXPECT_LT(glm::length(from) + c.item.screen.size.x / 2, kRadius + 0.01f);
        } else {
            EXPECT_NEAR(glm::length(from), 0, 1e-4f);
        }
    }
    EXPECT_EQ(shown[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(shown[1].text, "N");
    EXPECT_EQ(glm::vec3(shown[2].colour), tagColour("checkpoint"));
    EXPECT_NEAR(glm::distance(pointing(shown[2]), glm::vec2(-1, 0)), 0, 1e-4f);
    // The hero faces east, away from the view: down on the radar.
    EXPECT_NEAR(glm::distance(pointing(shown[3]), glm::vec2(0, -1)), 0, 1e-4f);
}

TEST_F(RadarViewTest, ItGrowsWithTheCanvasAndKeepsItsPlaceUnderThePauseButton) {
    map.target = Ref<SceneObject>(&hero);
    Canvas& canvas = engine.createObject("Canvas").addComponent<Canvas>();
    canvas.matchHeight = 0.5f;
    const UiDrawItem small = items().at(0);
    const UiDrawItem large = items({1920, 1080}).at(0);
    EXPECT_EQ(small.screen.size, glm::vec2(2 * kRadius));
    EXPECT_EQ(large.screen.size, small.screen.size * 1.5f);
    EXPECT_EQ(glm::vec2(1920, 1080) - large.screen.centre(),
              (glm::vec2(1280, 720) - small.screen.centre()) * 1.5f);
}

TEST_F(RadarViewTest, NoRadarWithoutATargetOrWhenSwitchedOff) {
    marked("Enemy", {0, 0, 10});
    EXPECT_TRUE(items().empty());
    map.target = Ref<SceneObject>(&hero);
    map.setEnabled(false);
    EXPECT_TRUE(items().empty());
    map.setEnabled(true);
    map.object().setActive(false);
    EXPECT_TRUE(items().empty());
}

}  // namespace
}  // namespace gc

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/RadarView.h"
#include "platform/render/SceneView.h"

namespace gc {
namespace {

// At 1280 x 720 the 180 px radar's middle is 110 px from the right and 190 px from the top.
const glm::vec2 kMiddle(1280 - 110, 720 - 190);

class RadarViewTest : public ::testing::Test {
  protected:
    SceneObject& marked(const std::string& tag, glm::vec3 at) {
        SceneObject& o = engine.createObject(tag);
        o.setTag(tag);
        o.transform().setLocalPosition(at);
        o.addComponent<MapMarker>();
        return o;
    }
    std::vector<UiDrawItem> items() { return radarDrawItems(engine, {1280, 720}); }

    Engine engine;
    SceneObject& hero = engine.createObject("Hero");
    MapController& map = engine.createObject("MiniMap").addComponent<MapController>();
};

TEST_F(RadarViewTest, BlipsLieAroundTheTrackedObjectAtTheRadarsScale) {
    map.target = Ref<SceneObject>(&hero);
    map.range = 150;
    hero.transform().setLocalPosition({10, 0, 10});
    marked("Enemy", {10, 0, 85});   // 75 m ahead: half way to the top edge
    marked("car", {-139, 0, 10});   // 149 m to the left, just in range: at the left edge
    marked("Enemy", {10, 0, 300});  // out of range
    const std::vector<UiDrawItem> shown = items();
    // The square, two blips, the tracked object's dot last, on top.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].screen.centre(), kMiddle);
    EXPECT_EQ(shown[0].screen.size, glm::vec2(180));
    EXPECT_EQ(shown[1].screen.centre(), kMiddle + glm::vec2(0, 45));
    EXPECT_EQ(glm::vec3(shown[1].colour), tagColour("Enemy"));
    EXPECT_EQ(shown[2].screen.centre(), kMiddle + glm::vec2(-86, 0));  // the dot kept inside
    EXPECT_EQ(shown[3].screen.centre(), kMiddle);
    EXPECT_EQ(shown[3].colour, glm::vec4(1));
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

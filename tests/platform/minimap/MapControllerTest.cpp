#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"

namespace gc::test {
namespace {

class MapControllerTest : public ::testing::Test {
  protected:
    MapMarker& marker(const std::string& name, glm::vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<MapMarker>();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& b : radar.blips())
            names.push_back(b.marker->object().name());
        return names;
    }
    glm::vec2 offsetOf(const std::string& name) const {
        for (const auto& b : radar.blips())
            if (b.marker->object().name() == name)
                return b.offset;
        ADD_FAILURE() << name << " not shown";
        return {};
    }

    Engine engine;
    SceneObject& hero = engine.createObject("Hero");
    MapController& radar = engine.createObject("MiniMap").addComponent<MapController>();
};

TEST_F(MapControllerTest, ItShowsActiveMarkersInRangeAroundWhatItTracks) {
    radar.range = 50;
    marker("near", {0, 0, 30});
    marker("high", {0, 200, 30});  // height doesn't count
    marker("far", {0, 0, 60});
    marker("off", {10, 0, 0}).isActive = false;
    MapMarker& hidden = marker("hidden", {5, 0, 0});
    EXPECT_TRUE(shown().empty());  // no tracked object yet
    radar.target = Ref<SceneObject>(&hero);
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high", "hidden"}));
    hidden.object().setActive(false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high"}));
    hero.transform().setPosition({0, 0, 40});  // the radar moves with what it tracks
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high", "far"}));
}

TEST_F(MapControllerTest, OffsetsAreAsTheTrackedObjectFaces) {
    radar.target = Ref<SceneObject>(&hero);
    hero.transform().setPosition({100, 0, 100});
    marker("east", {110, 0, 100});
    marker("north", {100, 0, 120});
    EXPECT_NEAR(glm::distance(offsetOf("east"), glm::vec2(10, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(offsetOf("north"), glm::vec2(0, 20)), 0, 1e-4f);
    hero.transform().setEulerAngles({0, 90, 0});  // now facing +x
    EXPECT_NEAR(glm::distance(offsetOf("east"), glm::vec2(0, 10)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(offsetOf("north"), glm::vec2(-20, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace gc::test

/*
 * Places markers around a tracked hero and checks which of them a MapController shows, and where.
 * Blips are asked for anew after each change, with no engine frame run in between, so they follow
 * the scene as it stands. An offset has x to the right and y ahead, measured over the ground from
 * the hero and turned to the heading of the view or, lacking one, of the hero. Markers out of
 * range drop out unless they are objectives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"

namespace gc::test {
namespace {

class MapControllerTest : public ::testing::Test {
  protected:
    // Returns the marker itself, so that a test can go on to set its flags or hide its object.
    MapMarker& marker(const std::string& name, glm::vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<MapMarker>();
    }
    // Keeps the order of the blips, which the tests expect to be the order in which the markers
    // were created.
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
        // Marks the test as failed but lets it go on with a zero offset, since a fatal assertion
        // can't be used in a function that returns a value.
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
    // Over the ground it is 30 away, within the range of 50, despite being 200 up.
    marker("high", {0, 200, 30});  // height doesn't count
    marker("far", {0, 0, 60});
    // Switches off the marker alone; the hidden one below goes through its object instead. Both
    // ways keep it off the radar.
    marker("off", {10, 0, 0}).isActive = false;
    MapMarker& hidden = marker("hidden", {5, 0, 0});
    // Without a target there is no centre to measure from, so nothing is shown.
    EXPECT_TRUE(shown().empty());  // no tracked object yet
    radar.target = Ref<SceneObject>(&hero);
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high", "hidden"}));
    hidden.object().setActive(false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high"}));
    hero.transform().setPosition({0, 0, 40});  // the radar moves with what it tracks
    // From z = 40 the far marker is only 20 away, and the other two are 10 away.
    EXPECT_EQ(shown(), (std::vector<std::string>{"near", "high", "far"}));
}

TEST_F(MapControllerTest, WithoutAViewItTurnsAsTheTrackedObjectFaces) {
    radar.target = Ref<SceneObject>(&hero);
    hero.transform().setPosition({100, 0, 100});
    marker("east", {110, 0, 100});
    marker("north", {100, 0, 120});
    // Compared by distance with a small tolerance, as the turning leaves rounding errors.
    EXPECT_NEAR(glm::distance(offsetOf("east"), glm::vec2(10, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(offsetOf("north"), glm::vec2(0, 20)), 0, 1e-4f);
    hero.transform().setEulerAngles({0, 90, 0});  // now facing +x
    // East is now straight ahead, so its 10 moves from x to y.
    EXPECT_NEAR(glm::distance(offsetOf("east"), glm::vec2(0, 10)), 0, 1e-4f);
    // North is now on the left, which makes its 20 a negative x.
    EXPECT_NEAR(glm::distance(offsetOf("north"), glm::vec2(-20, 0)), 0, 1e-4f);
}

TEST_F(MapControllerTest, ItTurnsAsTheViewLooksWhateverWayTheTrackedObjectFaces) {
    radar.target = Ref<SceneObject>(&hero);
    marker("east", {10, 0, 0});
    // Nothing hands the camera to the radar; its being in the engine is enough for it to lead the
    // heading.
    Camera& view = engine.createObject("View").addComponent<Camera>();
    struct Case {
        const char* name;
        glm::vec3 looking;
        float heroTurn;  // degrees about y
        glm::vec2 east, north, facing;
    };
    // Looking east, for example, puts the east marker ahead at (0, 10) and north on the left at
    // (-1, 0). A hero still facing north then points left as well.
    const Case cases[] = {
        {"north", {0, -0.3f, 1}, 0, {10, 0}, {0, 1}, {0, 1}},
        {"north, the hero stepping sideways", {0, -0.3f, 1}, 90, {10, 0}, {0, 1}, {1, 0}},
        {"east", {1, -0.3f, 0}, 0, {0, 10}, {-1, 0}, {-1, 0}},
        {"south", {0, 0, -1}, 180, {-10, 0}, {0, -1}, {0, 1}},
        // Straight down the view has no heading over the ground; the hero's facing stands in.
        {"down, the hero facing east", {0, -1, 0}, 90, {0, 10}, {-1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some of these directions slant downwards, yet the expected offsets keep their full
        // length of 10: only the heading over the ground counts.
        view.object().transform().lookAlong(c.looking);
        hero.transform().setEulerAngles({0, c.heroTurn, 0});
        EXPECT_NEAR(glm::distance(offsetOf("east"), c.east), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(radar.north(), c.north), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(radar.targetFacing(), c.facing), 0, 1e-3f);
    }
}

TEST_F(MapControllerTest, ObjectivesBeyondRangeStayToPointTheWay) {
    radar.target = Ref<SceneObject>(&hero);
    radar.range = 50;
    marker("near objective", {0, 0, 30}).objective = true;
    marker("far objective", {-300, 0, 0}).objective = true;
    marker("far car", {300, 0, 0});
    // The car is as far off as the far objective, but without the flag it drops out.
    EXPECT_EQ(shown(), (std::vector<std::string>{"near objective", "far objective"}));
    for (const auto& b : radar.blips())
        EXPECT_EQ(b.beyondRange, b.marker->object().name() == "far objective");
    // The offset keeps its true length of 300 and is not cut to the range of 50; beyondRange is
    // what tells the two cases apart.
    EXPECT_NEAR(glm::distance(offsetOf("far objective"), glm::vec2(-300, 0)), 0, 1e-3f);
}

}  // namespace
}  // namespace gc::test

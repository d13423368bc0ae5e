#include <gtest/gtest.h>

#include <cmath>

#include "platform/character/Pedestrians.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/vehicles/LaneGraph.h"

namespace gc::test {
namespace {

// An avenue along z, two lanes each way 3.5 m apart, and six people on its pavements. Traffic
// keeps to -x heading +z, so the kerbs' lanes lie at x = ±5.25 and the pavements 7 m further out.
class PedestriansTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        engine.openScene(std::make_unique<Scene>("avenue"));
        LaneGraph& graph = engine.createObject("Lanes").addComponent<LaneGraph>();
        for (float x : {-1.75f, -5.25f}) {  // heading +z
            lane(graph, {x, 0, -200}, {x, 0, 200});
            lane(graph, {-x, 0, 200}, {-x, 0, -200});
        }
        hero = &engine.createObject("Hero");
        // A traffic car tagged itself, and a drivable one whose entry trigger carries its tag.
        car = &engine.createObject("Traffic").createChild("Car");
        car->setTag("Vehicle");
        car->transform().setPosition({0, 0, 500});
        drivable = &engine.createObject("Vehicles").createChild("DrivableCar");
        drivable->createChild("Trigger").setTag("Car");
        drivable->transform().setPosition({0, 0, 600});
        crowd = &engine.createObject("Pedestrians");
        for (int i = 0; i < 6; ++i)
            crowd->createChild("Person" + std::to_string(i));
        people = &crowd->addComponent<Pedestrians>();
        people->lanes = Ref<LaneGraph>(&graph);
        people->player = Ref<SceneObject>(hero);
        frames(1);
    }
    static void lane(LaneGraph& g, glm::vec3 from, glm::vec3 to) {
        g.laneFrom.push_back(static_cast<int>(g.points.size()));
        g.points.push_back(from);
        g.laneTo.push_back(static_cast<int>(g.points.size()));
        g.points.push_back(to);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(0.02f);
    }
    SceneObject& person(int i) { return *crowd->children()[i]; }
    // Beside the road and up on the pavement's top, 10 cm over the lanes.
    static bool onAPavement(const SceneObject& o) {
        const glm::vec3 at = o.transform().position();
        const float out = std::abs(at.x);
        return out > 12.25f - 2.01f && out < 12.25f + 2.01f && std::abs(at.y - 0.1f) < 1e-3f;
    }
    static float apart(const SceneObject& a, const SceneObject& b) {
        const glm::vec3 d = a.transform().position() - b.transform().position();
        return std::hypot(d.x, d.z);
    }

    Engine engine;
    SceneObject* hero = nullptr;
    SceneObject* car = nullptr;
    SceneObject* drivable = nullptr;
    SceneObject* crowd = nullptr;
    Pedestrians* people = nullptr;
};

TEST_F(PedestriansTest, PeopleWalkThePavementsNearTheHeroNeverTheRoad) {
    std::vector<glm::vec3> before;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(onAPavement(person(i)));
        EXPECT_LE(apart(person(i), *hero), people->spawnFar + 0.1f);
        before.push_back(person(i).transform().position());
    }
    frames(100);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 moved = person(i).transform().position() - before[i];
        EXPECT_NEAR(std::abs(moved.z), people->walkSpeed * 2, 0.05f);  // along it, walking
        EXPECT_NEAR(moved.x, 0, 1e-3f);
        // Facing the way it goes.
        EXPECT_GT(person(i).transform().forward().z * moved.z, 0);
    }
    // Left far behind, they come back on the pavements near the player: the hero walking, then
    // the car he drives, while he stands switched off where he got in.
    auto expectAllNear = [&](const SceneObject& player) {
        SCOPED_TRACE(player.name());
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(onAPavement(person(i)));
            EXPECT_LE(apart(person(i), player), people->spawnFar + 0.1f);
        }
    };
    hero->transform().setPosition({0, 0, 190});
    frames(1);
    expectAllNear(*hero);
    hero->setActive(false);
    people->player = Ref<SceneObject>(drivable);
    drivable->transform().setPosition({0, 0, -190});
    frames(1);
    expectAllNear(*drivable);
}

TEST_F(PedestriansTest, SomeoneStepsBackFromThePlayerOrAnyVehicleAsFarAsThePavementLetsThem) {
    enum class Comer { hero, car, drivable, driven, newCar };
    struct Case {
        const char* what;
        Comer comer;
        glm::vec3 from;  // where it comes, from the person
        float keeps;
    };
    const Case cases[] = {
        {"the hero walks up to them", Comer::hero, {0, 0, 1}, 2.5f},
        {"the hero stands on their spot", Comer::hero, {0, 0, 0}, 2.5f},
        // Held at the pavement's edge, it gets clear along the pavement.
        {"a traffic car mounts the kerb", Comer::car, {0, 0, 0}, 4.5f},
        {"a parked drivable car is pushed at them", Comer::drivable, {0, 0, 1}, 4.5f},
        {"the player drives a car at them", Comer::driven, {0, 0, 1}, 4.5f},
        {"a car that came after them mounts the kerb", Comer::newCar, {0, 0, 0}, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject* comer = hero;
        if (c.comer == Comer::car)
            comer = car;
        if (c.comer == Comer::drivable)
            comer = drivable;
        if (c.comer == Comer::driven) {
            // Switched off where he got in, beside them, the hero himself is in no one's way.
            hero->transform().setPosition(person(0).transform().position());
            hero->setActive(false);
            people->player = Ref<SceneObject>(drivable);
            comer = drivable;
        }
        if (c.comer == Comer::newCar) {
            comer = &engine.createObject("Arrived");
            comer->setTag("Vehicle");
        }
        SceneObject& p = person(0);
        const glm::vec3 at = p.transform().position();
        // Level with them on the road's side of the pavement's middle.
        const glm::vec3 road(at.x > 0 ? -1.0f : 1.0f, 0, 0);
        const bool vehicle = c.comer != Comer::hero;
        comer->transform().setPosition(at + c.from + (vehicle ? road * 2.0f : glm::vec3(0.0f)));
        frames(10);
        EXPECT_EQ(people->steppingAway, 1);
        if (c.from.z != 0) {  // backing off, facing what it steps back from
            const glm::vec3 toward = comer->transform().position() - p.transform().position();
            EXPECT_GT(glm::dot(p.transform().forward(), toward), 0);
        }
        frames(100);
        EXPECT_GT(apart(p, *comer), c.keeps - 0.05f);
        EXPECT_TRUE(onAPavement(p));
        // Clear of it, it walks on away from it rather than back into it.
        EXPECT_EQ(people->steppingAway, 0);
        const float before = apart(p, *comer);
        frames(25);
        EXPECT_GT(apart(p, *comer), before);
    }
}

TEST_F(PedestriansTest, APauseHoldsEveryoneWhereTheyAre) {
    hero->transform().setPosition(person(0).transform().position());
    Time::setTimeScale(0);
    std::vector<glm::vec3> before;
    for (int i = 0; i < 6; ++i)
        before.push_back(person(i).transform().position());
    frames(30);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(person(i).transform().position(), before[i]);
    Time::setTimeScale(1);
}

// Two streets meeting at a corner, an L: one heading +z up to z = 0, the other heading -x from
// just past it. Their kerbs' pavements meet at the corner; the far ends lead nowhere.
TEST(PedestriansCorner, SomeoneWalksRoundTheCornerOntoTheNextPavementAndBackFromADeadEnd) {
    Time::reset();
    Engine engine;
    engine.openScene(std::make_unique<Scene>("corner"));
    LaneGraph& graph = engine.createObject("Lanes").addComponent<LaneGraph>();
    graph.points = {{0, 0, -40}, {0, 0, 0}, {-3, 0, 5}, {-40, 0, 5}};
    graph.laneFrom = {0, 2};
    graph.laneTo = {1, 3};
    SceneObject& hero = engine.createObject("Hero");
    SceneObject& crowd = engine.createObject("Pedestrians");
    SceneObject& walker = crowd.createChild("Person");
    Pedestrians& people = crowd.addComponent<Pedestrians>();
    people.lanes = Ref<LaneGraph>(&graph);
    people.player = Ref<SceneObject>(&hero);
    people.spawnNear = 0;
    people.spawnFar = people.retireBeyond = 1000;
    // The pavements: x = -7 beside the first street, z = -2 beside the second, with the room
    // either side that someone coming round the corner crosses back to the middle.
    bool alongFirst = false, alongSecond = false;
    engine.frame(0.02f);
    glm::vec3 was = walker.transform().position();
    for (int i = 0; i < 4000; ++i) {
        engine.frame(0.02f);
        const glm::vec3 at = walker.transform().position();
        SCOPED_TRACE(i);
        // Round the corner onto the pavement that starts there, not onto one across town.
        ASSERT_LT(glm::distance(at, was), 4.0f);
        was = at;
        const bool onFirst = std::abs(at.x + 7) < 2.01f && at.z > -38.51f && at.z < -1.49f;
        const bool onSecond = std::abs(at.z + 2) < 2.01f && at.x > -38.51f && at.x < -4.49f;
        ASSERT_TRUE(onFirst || onSecond) << at.x << " " << at.z;
        alongFirst |= at.z < -20;
        alongSecond |= at.x < -20;
    }
    // 112 m walked: along one street and round the corner into the other, and back.
    EXPECT_TRUE(alongFirst);
    EXPECT_TRUE(alongSecond);
}

}  // namespace
}  // namespace gc::test

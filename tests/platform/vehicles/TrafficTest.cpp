#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/LaneGraph.h"
#include "platform/vehicles/Traffic.h"
#include "platform/vehicles/TrafficCar.h"

namespace gc::test {
namespace {

// A car's body is 4.5 m long; the traffic keeps 3 m clear in front of it when standing.
constexpr float kHalfCar = 2.25f, kGap = 3;

// What a lane graph holds, to be put into one.
struct Lanes {
    std::vector<glm::vec3> points;
    std::vector<int> laneFrom, laneTo, turnFrom, turnTo;
};

class TrafficTest : public ::testing::Test {
  public:
    void SetUp() override {
        Time::reset();
        Random::seed(7);
        DebugLog::clear();
        engine.openScene(std::make_unique<Scene>("street"));
        SceneObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        auto box = std::make_unique<BoxCollider>();
        box->size = {1000, 1, 1000};
        ground.attachComponent(std::move(box));
        hero = &engine.createObject("Hero");
    }

    // A road along +z from the origin, as the city's are: 38 m lanes from one junction to the
    // next, joined straight across 2 m junctions, ending at z = 40 * pieces - 2.
    static Lanes road(int pieces) {
        Lanes g;
        for (int i = 0; i < pieces; ++i) {
            const float z = 40.0f * static_cast<float>(i);
            g.points.push_back({0, 0, z});
            g.points.push_back({0, 0, z + 38});
            g.laneFrom.push_back(2 * i);
            g.laneTo.push_back(2 * i + 1);
            if (i + 1 < pieces) {
                g.turnFrom.push_back(2 * i + 1);
                g.turnTo.push_back(2 * i + 2);
            }
        }
        return g;
    }

    // The traffic with its cars, as a scene holds it.
    Traffic& traffic(const Lanes& graph, int cars) {
        auto o = std::make_unique<SceneObject>("Traffic");
        auto& lanes = o->addComponent<LaneGraph>();
        lanes.points = graph.points;
        lanes.laneFrom = graph.laneFrom;
        lanes.laneTo = graph.laneTo;
        lanes.turnFrom = graph.turnFrom;
        lanes.turnTo = graph.turnTo;
        auto& t = o->addComponent<Traffic>();
        t.lanes = &lanes;
        t.player = hero;
        for (int i = 0; i < cars; ++i) {
            auto car = std::make_unique<SceneObject>("Car" + std::to_string(i + 1));
            auto& body = car->addComponent<RigidBody>();
            body.setMass(1200);
            body.setKinematic(true);
            body.setMeetsMovingOnly(true);
            body.setEnabled(false);
            auto& box = car->addComponent<BoxCollider>();
            box.size = {1.8f, 1.4f, 4.5f};
            box.center = {0, 0.7f, 0};
            box.setEnabled(false);
            car->addComponent<TrafficCar>();
            o->addChild(std::move(car));
        }
        SceneObject& placed = engine.addObject(std::move(o));
        return *placed.getComponent<Traffic>();
    }
    static std::vector<TrafficCar*> carsOf(Traffic& t) {
        std::vector<TrafficCar*> cars;
        for (const auto& child : t.object().children())
            cars.push_back(child->getComponent<TrafficCar>());
        return cars;
    }
    static glm::vec3 at(const TrafficCar& car) { return car.object().transform().position(); }

    // A metre's box of 50 kg standing at `where`, for a car to stop behind.
    void crateAt(const glm::vec3& where) {
        SceneObject& crate = engine.createObject("Crate");
        crate.transform().setPosition(where);
        crate.addComponent<RigidBody>().setMass(50);
        auto& box = crate.addComponent<BoxCollider>();
        box.size = {1, 1, 1};
        box.center = {0, 0.5f, 0};
    }

    // A car the player drives, standing at `where`: the hero inside is left behind, unseen.
    SceneObject& drivenCar(const glm::vec3& where) {
        SceneObject& car = engine.createObject("Driven");
        car.transform().setPosition(where);
        auto& body = car.addComponent<RigidBody>();
        body.setMass(1200);
        body.setKinematic(true);
        auto& box = car.addComponent<BoxCollider>();
        box.size = {1.8f, 1.4f, 4.5f};
        box.center = {0, 0.7f, 0};
        car.addComponent<AIVehicle>();
        hero->setActive(false);
        return car;
    }

    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / Time::kPhysicsStep + 0.5f); ++i)
            engine.frame(Time::kPhysicsStep);
    }

    Engine engine;
    SceneObject* hero = nullptr;
};

// The hero stands at z = 110 on a three-piece road: cars are put on a lane at least 15 m from
// him, so behind him.
constexpr float kHeroAt = 110;

TEST_F(TrafficTest, ACarStopsShortOfTheHeroInItsLaneAndDrivesOnOnceHeLeaves) {
    hero->transform().setPosition({0, 0, kHeroAt});
    Traffic& t = traffic(road(3), 1);
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    ASSERT_LT(at(car).z, 80);
    seconds(15);
    EXPECT_EQ(car.speed, 0);
    EXPECT_NEAR(at(car).z, kHeroAt - kHalfCar - kGap, 0.3f);
    EXPECT_NEAR(at(car).x, 0, 1e-3f);
    EXPECT_EQ(t.moving, 0);
    EXPECT_EQ(t.waitingForPlayer.get(), &car.object());

    hero->transform().setPosition({6, 0, kHeroAt});  // onto the pavement
    seconds(2);
    EXPECT_GT(car.speed, 4);
    EXPECT_GT(at(car).z, kHeroAt);
    EXPECT_EQ(t.moving, 1);
    EXPECT_EQ(t.waitingForPlayer.get(), nullptr);
}

TEST_F(TrafficTest, ACarStopsBumperToBumperBehindThePlayersCarNotForTheHeroLeftWhereHeGotIn) {
    hero->transform().setPosition({0, 0, 60});
    Traffic& t = traffic(road(3), 1);
    t.player = &drivenCar({0, 0, kHeroAt});
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    ASSERT_LT(at(car).z, 80);
    seconds(15);
    EXPECT_EQ(car.speed, 0);
    EXPECT_NEAR(at(car).z, kHeroAt - 2 * kHalfCar - kGap, 0.3f);
    EXPECT_NEAR(at(car).x, 0, 1e-3f) << "in line behind him, not edged over";
    EXPECT_EQ(t.waitingForPlayer.get(), &car.object());
}

TEST_F(TrafficTest, NearThePlayersCarACarKeepsToTheKerbSideOfItsLaneSoHePassesDownTheMiddle) {
    Traffic& t = traffic(road(12), 1);
    SceneObject& driven = drivenCar({1.75f, 0, -100});
    t.player = &driven;
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    // He stands on the road's middle line, 1.75 m from the lane (the kerb lies at -x): a car
    // keeping to its lane would brush him.
    const float passAt = at(car).z + 50;
    driven.transform().setPosition({1.75f, 0, passAt});
    float nearest = 1e9f, widest = 0;
    for (int step = 0; step < static_cast<int>(12 / Time::kPhysicsStep); ++step) {
        engine.frame(Time::kPhysicsStep);
        const glm::vec3 off = at(car) - driven.transform().position();
        if (std::abs(off.z) < 2 * kHalfCar)
            nearest = std::min(nearest, std::abs(off.x));
        widest = std::max(widest, -at(car).x);
    }
    EXPECT_GT(at(car).z, passAt + 60) << "it stood for him";
    EXPECT_GT(nearest, 1.8f + 0.5f);  // two half cars and room between
    EXPECT_LT(widest, 3.5f - 0.9f);   // still inside its lane
    seconds(4);                       // far past him: back on its lane's line
    EXPECT_NEAR(at(car).x, 0, 1e-3f);
}

TEST_F(TrafficTest, ACarWaitsForThePlayersCarComingAcrossItsWay) {
    Traffic& t = traffic(road(6), 1);
    SceneObject& driven = drivenCar({60, 0, -100});
    t.player = &driven;
    TrafficCar& car = *carsOf(t)[0];
    seconds(3);
    ASSERT_NEAR(car.speed, t.cruiseSpeed, 1e-3f);
    // He drives across the lane at 20 m/s and gets there when the car would at its pace.
    const float crossAt = at(car).z + 30;
    const float arrives = 30 / t.cruiseSpeed;
    driven.transform().setPosition({20 * arrives, 0, crossAt});
    float nearest = 1e9f;
    for (int step = 0; step < static_cast<int>(2 * arrives / Time::kPhysicsStep); ++step) {
        driven.transform().setPosition(driven.transform().position() +
                                       glm::vec3(-20 * Time::kPhysicsStep, 0, 0));
        engine.frame(Time::kPhysicsStep);
        nearest = std::min(nearest, glm::length(at(car) - driven.transform().position()));
    }
    EXPECT_GT(nearest, 2 * kHalfCar + 1);
    EXPECT_FALSE(car.loose);
    seconds(5);
    EXPECT_GT(at(car).z, crossAt) << "and drives on once he is past";
}

// Where a car is when the player's car sets off towards the junction at the end of its lane,
// 3 s from it, and how near its front may come to that end while he drives through.
struct WaitAtJunction {
    float toLanesEnd;
    float frontUpTo;
};

class TrafficJunctionTest : public TrafficTest,
                            public ::testing::WithParamInterface<WaitAtJunction> {};

// Well back when it can still stop there, else at the junction's edge.
INSTANTIATE_TEST_SUITE_P(StandingBackOrAtTheEdge, TrafficJunctionTest,
                         ::testing::Values(WaitAtJunction{33, 10 - 0.3f},
                                           WaitAtJunction{12, -0.6f}));

TEST_P(TrafficJunctionTest, ACarWaitsShortOfTheJunctionThePlayersCarIsAboutToDriveThrough) {
    const WaitAtJunction c = GetParam();
    Traffic& t = traffic(road(8), 1);
    SceneObject& driven = drivenCar({40, 0, 100});  // standing, off the road
    t.player = &driven;
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    // The first lane's end it has yet to come that near to.
    float lanesEnd = 38;
    while (lanesEnd - c.toLanesEnd < at(car).z + 1)
        lanesEnd += 40;
    ASSERT_LT(lanesEnd, 280);  // a junction there, not the road's end
    for (int step = 0; step < 3000 && at(car).z < lanesEnd - c.toLanesEnd; ++step)
        engine.frame(Time::kPhysicsStep);
    ASSERT_NEAR(at(car).z, lanesEnd - c.toLanesEnd, 0.5f);
    ASSERT_GT(car.speed, 9);  // near its cruising pace
    driven.transform().setPosition({45, 0, lanesEnd + 1});
    float front = 0;
    while (driven.transform().position().x > -6) {
        driven.transform().setPosition(driven.transform().position() +
                                       glm::vec3(-15 * Time::kPhysicsStep, 0, 0));
        engine.frame(Time::kPhysicsStep);
        front = std::max(front, at(car).z + kHalfCar);
    }
    EXPECT_LE(front, lanesEnd - c.frontUpTo);
    EXPECT_FALSE(car.loose);
    driven.transform().setPosition({-200, 0, lanesEnd + 1});
    seconds(4);
    EXPECT_GT(at(car).z, lanesEnd + 2) << "and drives on once he is through";
}

TEST_F(TrafficTest, ACarStandingInItsLaneEdgesToTheKerbSideAsThePlayersCarComesNear) {
    crateAt({0, 0, 100});
    Traffic& t = traffic(road(3), 1);
    t.bodyRadius = 500;
    SceneObject& driven = drivenCar({60, 0, -100});
    t.player = &driven;
    TrafficCar& car = *carsOf(t)[0];
    seconds(15);
    ASSERT_EQ(car.speed, 0);
    ASSERT_NEAR(at(car).x, 0, 1e-3f);
    // He stops on the road's middle line ahead of it: standing, it edges over all the same.
    driven.transform().setPosition({1.75f, 0, at(car).z + 30});
    seconds(3);
    EXPECT_EQ(car.speed, 0);
    EXPECT_GT(1.75f - at(car).x, 1.8f + 0.5f);  // two half cars and room between
    EXPECT_LT(-at(car).x, 3.5f - 0.9f);         // still on its side of the road
}

TEST_F(TrafficTest, TheHeroLeftBehindSwitchedOffStopsNoCar) {
    // As once he is in a vehicle, before the traffic is pointed at it: nobody stands there.
    hero->transform().setPosition({0, 0, kHeroAt});
    hero->setActive(false);
    Traffic& t = traffic(road(3), 1);
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    ASSERT_LT(at(car).z, 80);
    seconds(5);
    EXPECT_GT(at(car).z, kHeroAt);
    EXPECT_EQ(t.waitingForPlayer.get(), nullptr);
}

TEST_F(TrafficTest, TheHeroUpAboveTheLaneStopsNoCar) {
    hero->transform().setPosition({0, 8, kHeroAt});
    Traffic& t = traffic(road(3), 1);
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    ASSERT_LT(at(car).z, 80);
    float slowest = t.cruiseSpeed;
    for (int step = 0; step < 50 * 12; ++step) {
        engine.frame(Time::kPhysicsStep);
        if (at(car).z > 60 && at(car).z < 117)
            slowest = std::min(slowest, car.speed);
    }
    EXPECT_GT(slowest, 5);
}

TEST_F(TrafficTest, ACarKeepsItsDistanceBehindTheOneAhead) {
    hero->transform().setPosition({0, 0, kHeroAt});
    Traffic& t = traffic(road(3), 3);
    seconds(25);
    std::vector<float> z;
    for (TrafficCar* car : carsOf(t)) {
        EXPECT_EQ(car->speed, 0);
        z.push_back(at(*car).z);
    }
    std::sort(z.begin(), z.end());
    EXPECT_NEAR(z[2], kHeroAt - kHalfCar - kGap, 0.3f);
    for (int i : {0, 1})
        EXPECT_NEAR(z[i + 1] - z[i], 2 * kHalfCar + kGap, 0.3f);  // bumper to bumper, 3 m
}

TEST_F(TrafficTest, ACarFollowsTheTurnsAroundABlock) {
    // A block 60 m square: lanes along its sides, each ending 6 m short of a corner, and a right
    // turn across each corner into the next side.
    const float s = 60, r = 6;
    Lanes g;
    const glm::vec3 corner[4] = {{0, 0, 0}, {0, 0, s}, {s, 0, s}, {s, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = corner[i], b = corner[(i + 1) % 4];
        const glm::vec3 along = glm::normalize(b - a);
        g.points.push_back(a + along * r);
        g.points.push_back(b - along * r);
        g.laneFrom.push_back(2 * i);
        g.laneTo.push_back(2 * i + 1);
        g.turnFrom.push_back(2 * i + 1);
        g.turnTo.push_back((2 * i + 2) % 8);
    }
    hero->transform().setPosition({s / 2, 30, s / 2});  // up above the middle, in no lane
    Traffic& t = traffic(g, 1);
    TrafficCar& car = *carsOf(t)[0];
    bool sides[4] = {};
    float furthestOff = 0;
    for (int step = 0; step < 30 * 50; ++step) {
        engine.frame(Time::kPhysicsStep);
        const glm::vec3 p = at(car);
        // Never off the square's outline by more than a corner's cut.
        const float off =
            std::min({std::abs(p.x), std::abs(p.z), std::abs(p.x - s), std::abs(p.z - s)});
        furthestOff = std::max(furthestOff, off);
        const glm::vec3 forward = car.object().transform().rotation() * glm::vec3(0, 0, 1);
        if (std::abs(p.x) < 1e-3f && forward.z > 0.99f)
            sides[0] = true;
        if (std::abs(p.z - s) < 1e-3f && forward.x > 0.99f)
            sides[1] = true;
        if (std::abs(p.x - s) < 1e-3f && forward.z < -0.99f)
            sides[2] = true;
        if (std::abs(p.z) < 1e-3f && forward.x < -0.99f)
            sides[3] = true;
    }
    EXPECT_LT(furthestOff, r);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sides[i]) << "side " << i;
    EXPECT_NEAR(car.speed, t.cruiseSpeed, 1e-3f);
}

TEST_F(TrafficTest, OnlyACarNearTheHeroHasABody) {
    hero->transform().setPosition({0, 0, kHeroAt});
    Traffic& t = traffic(road(3), 1);
    t.bodyRadius = 20;
    TrafficCar& car = *carsOf(t)[0];
    RigidBody& body = *car.object().getComponent<RigidBody>();
    seconds(0.1f);
    ASSERT_GT(glm::length(at(car) - hero->transform().position()), 30);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(car.object().getComponent<BoxCollider>()->enabled());
    seconds(15);  // standing behind the hero
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(car.object().getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(body.isKinematic());
}

TEST_F(TrafficTest, ACarStopsForABodyInItsWayThatItSeesOnlyWithItsOwnBody) {
    hero->transform().setPosition({6, 0, kHeroAt});
    crateAt({0, 0, 100});
    Traffic& t = traffic(road(3), 1);
    t.bodyRadius = 500;
    TrafficCar& car = *carsOf(t)[0];
    seconds(0.1f);
    ASSERT_LT(at(car).z, 80);
    seconds(15);
    EXPECT_EQ(car.speed, 0);
    EXPECT_NEAR(at(car).z, 100 - 0.5f - kHalfCar - kGap, 0.3f);
}

TEST_F(TrafficTest, ACarTakenBySomethingElseIsLetLooseAndSettlesAsABody) {
    enum class Taken { Rammed, MovedOnce, Pulled };
    struct Case {
        const char* what;
        Taken how;
    };
    for (const Case& c : {Case{"rammed by a body", Taken::Rammed},
                          Case{"moved once, as a script's place", Taken::MovedOnce},
                          Case{"pulled along, as by the rope", Taken::Pulled}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        hero->transform().setPosition({0, 0, kHeroAt});
        Traffic& t = traffic(road(3), 1);
        TrafficCar& car = *carsOf(t)[0];
        seconds(15);  // standing behind the hero, with its body
        ASSERT_EQ(car.speed, 0);
        ASSERT_TRUE(car.bodied());
        const RigidBody& body = *car.object().getComponent<RigidBody>();
        if (c.how == Taken::Rammed) {
            SceneObject& ram = engine.createObject("Ram");
            ram.transform().setPosition(at(car) + glm::vec3(-6, 0, 0));
            auto& ramBody = ram.addComponent<RigidBody>();
            ramBody.setMass(1500);
            auto& box = ram.addComponent<BoxCollider>();
            box.size = {2, 1.4f, 2};
            box.center = {0, 0.7f, 0};
            ramBody.setVelocity({15, 0, 0});
        } else if (c.how == Taken::MovedOnce) {
            car.object().transform().setPosition(at(car) + glm::vec3(0, 0, -2));
        } else {
            // Up off the lane and back along it, a little every frame.
            for (int frame = 0; frame < 30; ++frame) {
                car.object().transform().setPosition(at(car) + glm::vec3(0, 0.05f, -0.1f));
                engine.frame(Time::kPhysicsStep);
                ASSERT_TRUE(car.loose);
                EXPECT_TRUE(body.isKinematic());  // going where the pull takes it
            }
        }
        seconds(0.5f);
        EXPECT_TRUE(car.loose);
        EXPECT_TRUE(body.enabled());
        EXPECT_FALSE(body.isKinematic());

        // No longer led: with the hero gone from the lane it stays about where it was left.
        hero->transform().setPosition({6, 0, kHeroAt});
        const glm::vec3 left = at(car);
        seconds(6);
        EXPECT_LT(std::abs(at(car).z - left.z), 1.5f);
        EXPECT_NEAR(at(car).y, 0, 0.1f);  // down on the road
        EXPECT_TRUE(body.sleeping());
        EXPECT_TRUE(car.resting);
        EXPECT_TRUE(car.bodied());
        EXPECT_EQ(t.letLoose.get(), &car.object());
    }
}

TEST_F(TrafficTest, ACarDriftedFarFromTheHeroComesBackOnALaneHeCannotSee) {
    struct Case {
        const char* what;
        bool wall;  // between the hero and the road
    };
    for (const Case& c : {Case{"behind a wall", true}, Case{"in plain view", false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        hero->transform().setPosition({0, 0, 20});
        Traffic& t = traffic(road(60), 1);
        TrafficCar& car = *carsOf(t)[0];
        seconds(0.1f);
        const glm::vec3 left = at(car);
        if (c.wall) {
            SceneObject& wall = engine.createObject("Wall");
            wall.transform().setPosition({15, 0, 1200});
            auto box = std::make_unique<BoxCollider>();
            box->size = {1, 20, 500};
            wall.attachComponent(std::move(box));
        }
        hero->transform().setPosition({30, 0, 1200});  // flown off beside the road
        seconds(0.1f);
        const float apart = glm::length(at(car) - hero->transform().position());
        if (c.wall) {
            EXPECT_GE(apart, t.spawnNear - 1);
            EXPECT_LE(apart, t.spawnFar + 1);
            EXPECT_FALSE(car.bodied());
        } else {
            EXPECT_EQ(at(car), left);  // rather than driving on in front of him
        }
    }
}

TEST_F(TrafficTest, ALaneGraphNamingNoPointLeavesTheCarsStandingWithOneLine) {
    Lanes g = road(1);
    g.laneTo = {5};
    Traffic& t = traffic(g, 1);
    const glm::vec3 start = at(*carsOf(t)[0]);
    seconds(1);
    EXPECT_EQ(at(*carsOf(t)[0]), start);
    const std::vector<std::string> lines = DebugLog::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("lane graph refused") != std::string::npos;
                            }),
              1);
}

}  // namespace
}  // namespace gc::test

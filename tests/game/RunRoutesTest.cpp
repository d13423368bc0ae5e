#include <algorithm>
#include <queue>

#include <glm/geometric.hpp>

#include "MainSceneFixture.h"
#include "level/LevelStart.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/LaneGraph.h"

namespace gc::test {
namespace {

// The beacon fades into the fog by 500 m; this far it still stands out.
constexpr float kInSight = 320;
// A checkpoint lies on the street when a lane or a turn across a junction passes this near.
constexpr float kOnTheLanes = 4;

float toSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// The shipped scene, opened on a level but not yet run: no traffic has come out yet to stand
// in a street, so what blocks a way is the city and what the scene parks in it.
class RunRoutes : public MainSceneFixture {
  protected:
    void open(int level) {
        levelSelection::loadedLevelno = level;
        engine.openScene("main");
    }
    glm::vec3 start(int level) {
        glm::vec3 at(0.0f);
        engine.forEachObject([&](SceneObject& o) {
            if (auto* s = o.getComponent<LevelStart>(); s && s->level == level)
                at = s->heroStart;
            return true;
        });
        return at;
    }
    // In the order the run is laid out.
    std::vector<glm::vec3> checkpoints(int level) {
        std::vector<glm::vec3> out;
        for (const auto& o : manager().levelObjects(level))
            if (o->tag() == "checkpoint")
                out.push_back(o->transform().position());
        return out;
    }
    const SceneObject* car(int level) {
        for (const auto& o : manager().levelObjects(level))
            if (o->getComponent<AIVehicle>())
                return o.get();
        return nullptr;
    }
    // What a ray along the ground from `from` to `to`, `height` up, meets first.
    const SceneObject* blocking(glm::vec3 from, glm::vec3 to, float height) {
        const glm::vec3 up(0, height, 0), way = to - from;
        const auto hit =
            PhysicsWorld::current().rayCast(from + up, glm::normalize(way), glm::length(way));
        return hit ? hit->object : nullptr;
    }
};

struct CheckpointRun {
    int level;
    std::size_t checkpoints;
};
constexpr CheckpointRun kRuns[] = {{2, 10}, {5, 15}, {7, 23}};

// Driven from the level's car along the lanes, every checkpoint comes up on the way: each lies
// on a lane, or on a turn across a junction, that the lane graph leads to from the car.
TEST_F(RunRoutes, EveryCheckpointIsOnTheLanesFromTheCar) {
    for (const CheckpointRun& run : kRuns) {
        SCOPED_TRACE("level " + std::to_string(run.level));
        open(run.level);
        const LaneGraph& g = *at("City/Traffic").getComponent<LaneGraph>();
        ASSERT_TRUE(g.fault().empty()) << g.fault();
        const SceneObject* drive = car(run.level);
        ASSERT_NE(drive, nullptr) << "no car to drive the run in";
        const glm::vec3 from = drive->transform().position();

        const std::size_t lanes = g.laneFrom.size();
        std::vector<std::vector<std::size_t>> after(lanes);
        std::vector<std::vector<std::size_t>> startingAt(g.points.size());
        for (std::size_t j = 0; j < lanes; ++j)
            startingAt[static_cast<std::size_t>(g.laneFrom[j])].push_back(j);
        std::vector<std::vector<std::size_t>> endingAt(g.points.size());
        for (std::size_t i = 0; i < lanes; ++i)
            endingAt[static_cast<std::size_t>(g.laneTo[i])].push_back(i);
        for (std::size_t t = 0; t < g.turnFrom.size(); ++t)
            for (std::size_t i : endingAt[static_cast<std::size_t>(g.turnFrom[t])])
                for (std::size_t j : startingAt[static_cast<std::size_t>(g.turnTo[t])])
                    after[i].push_back(j);
        const auto point = [&](int i) { return g.points[static_cast<std::size_t>(i)]; };
        const auto laneNear = [&](std::size_t i, glm::vec3 p) {
            return toSegment(p, point(g.laneFrom[i]), point(g.laneTo[i])) <= kOnTheLanes;
        };

        std::vector<bool> reached(lanes, false);
        std::queue<std::size_t> next;
        for (std::size_t i = 0; i < lanes; ++i)
            if (laneNear(i, from)) {
                reached[i] = true;
                next.push(i);
            }
        ASSERT_FALSE(next.empty()) << "the car stands off the lanes";
        while (!next.empty()) {
            const std::size_t i = next.front();
            next.pop();
            for (std::size_t j : after[i])
                if (!reached[j]) {
                    reached[j] = true;
                    next.push(j);
                }
        }

        const auto turnReached = [&](std::size_t t) {
            const auto& into = endingAt[static_cast<std::size_t>(g.turnFrom[t])];
            return std::any_of(into.begin(), into.end(), [&](std::size_t i) { return reached[i]; });
        };
        const auto spots = checkpoints(run.level);
        EXPECT_EQ(spots.size(), run.checkpoints);
        for (std::size_t k = 0; k < spots.size(); ++k) {
            bool onTheWay = false;
            for (std::size_t i = 0; i < lanes && !onTheWay; ++i)
                onTheWay = reached[i] && laneNear(i, spots[k]);
            for (std::size_t t = 0; t < g.turnFrom.size() && !onTheWay; ++t)
                onTheWay = turnReached(t) && toSegment(spots[k], point(g.turnFrom[t]),
                                                       point(g.turnTo[t])) <= kOnTheLanes;
            EXPECT_TRUE(onTheWay) << "checkpoint " << k + 1 << " is off the streets";
        }
    }
}

// From the start, and from each checkpoint, the next one stands in sight straight down the
// street, near enough for its beacon to show through the haze, and nothing parked or built
// stands in the car's way there.
TEST_F(RunRoutes, EachCheckpointIsInSightOfTheOneBefore) {
    for (const CheckpointRun& run : kRuns) {
        SCOPED_TRACE("level " + std::to_string(run.level));
        open(run.level);
        auto spots = checkpoints(run.level);
        ASSERT_FALSE(spots.empty());
        // The street is walled by its blocks: the rays below do meet the city where it stands.
        const glm::vec3 along = glm::normalize(spots.front() - start(run.level));
        const glm::vec3 across(along.z, 0, -along.x), past = start(run.level) + along * 10.0f;
        const SceneObject* side = blocking(past, past + across * 40.0f, 1.5f);
        ASSERT_NE(side, nullptr) << "no building beside the start";
        EXPECT_EQ(side->tag(), "Building");

        spots.insert(spots.begin(), start(run.level));
        for (std::size_t k = 1; k < spots.size(); ++k) {
            SCOPED_TRACE("checkpoint " + std::to_string(k));
            EXPECT_LE(glm::distance(spots[k - 1], spots[k]), kInSight);
            for (float height : {0.8f, 1.6f}) {
                const SceneObject* in = blocking(spots[k - 1], spots[k], height);
                EXPECT_EQ(in, nullptr) << in->path() << " stands in the way " << height << " m up";
            }
        }
    }
}

// The meeting place is a roof on the far side of town, out of reach on foot, and the mark
// drawn there is where it counts: its trigger is the disc's size and sits over it.
TEST_F(RunRoutes, TheMeetingPlaceIsARoofAcrossTownMarkedWhereItCounts) {
    open(4);
    const auto& objects = manager().levelObjects(4);
    const auto visit = std::find_if(objects.begin(), objects.end(),
                                    [](const auto& o) { return o->tag() == "visit"; });
    ASSERT_NE(visit, objects.end());
    const SceneObject& place = **visit;
    const glm::vec3 at = place.transform().position();

    const SceneObject* roof = blocking(at + glm::vec3(0, 5, 0), at - glm::vec3(0, 1, 0), 0);
    ASSERT_NE(roof, nullptr) << "nothing under the meeting place";
    EXPECT_EQ(roof->tag(), "Building");
    EXPECT_GT(at.y, 20);
    const glm::vec3 from = start(4);
    // Further along the streets than a walk of the whole countdown (6 m/s for 150 s).
    EXPECT_GT(std::abs(at.x - from.x) + std::abs(at.z - from.z), 6.0f * 150);

    const SphereCollider* trigger = place.getComponent<SphereCollider>();
    const MeshRenderer* disc = place.getComponent<MeshRenderer>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(disc->shape, MeshShape::Cylinder);
    EXPECT_FLOAT_EQ(trigger->radius, disc->size.x / 2) << "the trigger and the disc differ";
    EXPECT_FLOAT_EQ(trigger->center.x, disc->offset.x);
    EXPECT_FLOAT_EQ(trigger->center.z, disc->offset.z);
    // Standing on the disc is inside the trigger.
    EXPECT_LT(std::abs(trigger->center.y - disc->offset.y), trigger->radius);
}

}  // namespace
}  // namespace gc::test

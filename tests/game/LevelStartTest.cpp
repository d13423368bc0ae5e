#include <cmath>

#include "MainSceneFixture.h"
#include "level/FallRecovery.h"
#include "level/LevelStart.h"
#include "level/LevelTable.h"
#include "platform/camera/FollowCamera.h"

namespace gc::test {
namespace {

class LevelStartTest : public MainSceneFixture {
  protected:
    // The start the scene gives a level; none when it gives none, or more than one.
    const LevelStart* startOf(int level) {
        const LevelStart* found = nullptr;
        int count = 0;
        engine.forEachObject([&](SceneObject& o) {
            if (auto* s = o.getComponent<LevelStart>(); s && s->level == level) {
                found = s;
                ++count;
            }
            return true;
        });
        return count == 1 ? found : nullptr;
    }
    static float headingOf(const SceneObject& o) {
        const glm::vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    static float turnBetween(float a, float b) {
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }
};

// The first view is the level's own: the hero stands at its start, the view looks its way,
// and falling off the city brings the hero back there, not to the scene's default spot.
TEST_F(LevelStartTest, EachLevelOpensAtItsOwnStartLookingItsWay) {
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        openLevel(level);
        const LevelStart* start = startOf(level);
        ASSERT_NE(start, nullptr) << "each level needs exactly one start";
        runSeconds(0.5f);
        SceneObject& hero = *manager().player;
        const glm::vec3 at = hero.transform().position();
        EXPECT_NEAR(at.x, start->heroStart.x, 0.05f);
        EXPECT_NEAR(at.z, start->heroStart.z, 0.05f);
        EXPECT_NEAR(at.y, start->heroStart.y, 0.3f) << "the start must be on something solid";
        EXPECT_LT(turnBetween(headingOf(*manager().playerCam), start->heading), 1.0f);
        EXPECT_LT(turnBetween(hero.transform().eulerAngles().y, start->heading), 1.0f);
        const glm::vec3 safe = hero.getComponent<FallRecovery>()->safePlace;
        EXPECT_NEAR(glm::distance(safe, at), 0, 0.3f);
    }
}

// Scenes opened without a level (tools, tests of one mechanism) keep the scene's own spot.
TEST_F(LevelStartTest, NoLevelLeavesTheHeroWhereTheSceneStandsIt) {
    openLevel(0);
    const glm::vec3 at = manager().player->transform().position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    EXPECT_NEAR(at.z, 0, 0.05f);
}

}  // namespace
}  // namespace gc::test

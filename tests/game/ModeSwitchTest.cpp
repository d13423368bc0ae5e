#include "MainSceneFixture.h"
#include "platform/minimap/MapController.h"

namespace gc::test {
namespace {

class ModeSwitchTest : public MainSceneFixture {
  protected:
    static void expectNear(const glm::vec3& got, const glm::vec3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
    SceneObject* tracked() { return manager().minimap_script->target.get(); }
};

TEST_F(ModeSwitchTest, FlyingAndLandingCarryPlaceFacingAndCameraTurn) {
    openLevel(3);
    gameMgr& m = manager();
    SceneObject& walker = *m.player;
    SceneObject& flyer = *m.playerFlying;
    walker.transform().setPosition({5, 1, 7});
    walker.transform().setEulerAngles({0, 30, 0});
    m.playerCam->transform().setEulerAngles({10, 30, 0});
    const glm::vec3 flyingCamAt = m.playerFlyingCam->transform().position();

    m.FlyControls();
    EXPECT_TRUE(m.isFlying);
    EXPECT_FALSE(walker.activeSelf());
    EXPECT_FALSE(m.playerCam->activeSelf());
    for (const auto& c : m.playerControls)
        EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(flyer.activeSelf());
    EXPECT_TRUE(m.playerFlyingCam->activeSelf());
    for (const auto& j : m.playerFlyingCamJoystick)
        EXPECT_TRUE(j->activeSelf());
    expectNear(flyer.transform().position(), {5, 1, 7});
    expectNear(flyer.transform().eulerAngles(), {0, 30, 0});
    expectNear(m.playerFlyingCam->transform().eulerAngles(), {10, 30, 0});
    expectNear(m.playerFlyingCam->transform().position(), flyingCamAt);  // only the turn
    EXPECT_EQ(tracked(), &flyer);

    flyer.transform().setPosition({20, 15, -3});
    flyer.transform().setEulerAngles({0, 120, 0});
    m.playerFlyingCam->transform().setEulerAngles({5, 120, 0});
    m.FlyControls();
    EXPECT_FALSE(m.isFlying);
    EXPECT_FALSE(flyer.activeSelf());
    EXPECT_FALSE(m.playerFlyingCam->activeSelf());
    for (const auto& j : m.playerFlyingCamJoystick)
        EXPECT_FALSE(j->activeSelf());
    EXPECT_TRUE(walker.activeSelf());
    EXPECT_TRUE(m.playerCam->activeSelf());
    for (const auto& c : m.playerControls)
        EXPECT_TRUE(c->activeSelf());
    expectNear(walker.transform().position(), {20, 15, -3});
    expectNear(walker.transform().eulerAngles(), {0, 120, 0});
    expectNear(m.playerCam->transform().eulerAngles(), {5, 120, 0});
    EXPECT_EQ(tracked(), &walker);
}

}  // namespace
}  // namespace gc::test

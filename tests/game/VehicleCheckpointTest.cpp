#include "MainSceneFixture.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/SphereCollider.h"

namespace gc::test {
namespace {

// Level 2's checkpoints and its car, moved by hand through the real trigger volumes.
class VehicleCheckpointTest : public MainSceneFixture {
  protected:
    VehicleCheckpointTest() {
        openLevel(2);
        manager().enableLevelObjects();
        runSeconds(0.1f);
    }
    void moveThrough(SceneObject& mover, SceneObject& checkpoint) {
        const glm::vec3 c = checkpoint.transform().position();
        for (float dz : {-12.0f, 0.0f, 12.0f}) {  // along the street, clear of the next one
            mover.transform().setPosition(c + glm::vec3(0, 0, dz));
            runSeconds(0.1f);
        }
    }
    SceneObject& car() { return at("Vehicles/DrivableCar1"); }
};

TEST_F(VehicleCheckpointTest, DrivingThroughSpendsTheCheckpointOnce) {
    SceneObject& first = *manager().level_2_Objects[0];
    moveThrough(car(), first);
    EXPECT_EQ(manager().objectiveCompleted, 1);
    EXPECT_EQ(text("@gameMgr.objectives_bar_completed_text"), "1");
    EXPECT_FALSE(first.getComponent<MapMarker>()->isActive);
    EXPECT_FALSE(first.getComponent<SphereCollider>()->enabled());
    // Its own sparks stop and clear at once; those of its children play on.
    EXPECT_FALSE(first.getComponent<ParticleEffect>()->playing);
    EXPECT_EQ(first.getComponent<ParticleEffect>()->particleCount, 0);
    EXPECT_TRUE(first.child(0)->getComponent<ParticleEffect>()->playing);
    // Its beacon goes out; the next one's still calls.
    EXPECT_FALSE(at("@gameMgr.level_2_Objects[0]/Beacon").getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(at("@gameMgr.level_2_Objects[1]/Beacon").getComponent<MeshRenderer>()->enabled());
    moveThrough(car(), first);
    EXPECT_EQ(manager().objectiveCompleted, 1);
}

TEST_F(VehicleCheckpointTest, OnlyVehiclesSpendCheckpoints) {
    SceneObject& second = *manager().level_2_Objects[1];
    moveThrough(*manager().player, second);
    EXPECT_EQ(manager().objectiveCompleted, 0);
    EXPECT_TRUE(second.getComponent<MapMarker>()->isActive);
}

TEST_F(VehicleCheckpointTest, TheTenthCheckpointWinsTheLevel) {
    for (const auto& checkpoint : manager().level_2_Objects)
        moveThrough(car(), *checkpoint);
    EXPECT_EQ(manager().objectiveCompleted, 10);
    EXPECT_TRUE(ui().levelEnded());
    EXPECT_EQ(setting("coins"), 300);
}

}  // namespace
}  // namespace gc::test

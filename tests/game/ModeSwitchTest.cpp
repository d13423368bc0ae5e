/*
 * Switches the hero between walking, flying and driving in the real gameplay scene and checks that
 * controls, cameras, map and figures follow. FlyControls toggles flight, while
 * enableVehicleControls and disableVehicleControls get in and out of whatever selectedVehicle
 * points at. That selection is normally made by the vehicle's trigger, so frames must run between
 * moving the hero and getting in. Tests that loop over cases reopen the level each time, so
 * objects are looked up again after openLevel.
 */
#include <functional>

#include "MainSceneFixture.h"
#include "level/collsionsDetection.h"
#include "level/vehicleCollisionDetection.h"
#include "platform/character/Figure.h"
#include "platform/character/Pedestrians.h"
#include "platform/input/InputState.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/AIVehicle.h"

namespace gc::test {
namespace {

class ModeSwitchTest : public MainSceneFixture {
  protected:
    // The tolerance holds for each axis on its own, so a failure names the axis that is off.
    static void expectNear(const glm::vec3& got, const glm::vec3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-2f);
        EXPECT_NEAR(got.y, want.y, 1e-2f);
        EXPECT_NEAR(got.z, want.z, 1e-2f);
    }
    // The map and the pedestrians each hold their own reference to whoever the player is now, so
    // both have to be moved at every switch.
    SceneObject* tracked() { return manager().minimap_script->target.get(); }
    SceneObject* walkedAround() { return manager().pedestrians->player.get(); }
    collsionsDetection& triggers() { return *manager().player->getComponent<collsionsDetection>(); }
    // Walks the hero into the vehicle's trigger, as a player would, and gets in.
    SceneObject& getInto(const std::string& path) {
        SceneObject& vehicle = at(path);
        // The offset is along the world's z axis, whichever way the vehicle faces. The frames that
        // follow let the trigger select the vehicle, without which there would be nothing to get
        // into.
        manager().player->transform().setPosition(vehicle.transform().position() +
                                                  glm::vec3(0, 0, 1.8f));
        runSeconds(0.1f);
        EXPECT_EQ(manager().selectedVehicle.get(), &vehicle);
        manager().enableVehicleControls();
        return vehicle;
    }
    // Checks both sides of the switch at once, since whatever is on for the driver is off for the
    // walker. A parked vehicle is kinematic and shows its map marker and particle; a driven one is
    // moved by physics and hides both.
    void expectDriving(SceneObject& vehicle, bool driving) {
        gameMgr& m = manager();
        EXPECT_EQ(m.VehicleControlsPanel->activeSelf(), driving);
        EXPECT_EQ(m.playerControlsPanel->activeSelf(), !driving);
        EXPECT_EQ(m.player->activeSelf(), !driving);
        EXPECT_EQ(m.VehicleCamera->activeSelf(), driving);
        EXPECT_EQ(m.playerCam->activeSelf(), !driving);
        EXPECT_EQ(tracked(), driving ? &vehicle : m.player.get());
        EXPECT_EQ(walkedAround(), driving ? &vehicle : m.player.get());
        EXPECT_EQ(vehicle.getComponent<RigidBody>()->isKinematic(), !driving);
        EXPECT_EQ(vehicle.getComponent<AIVehicle>()->drivingStatus, driving ? 3 : 0);
        EXPECT_EQ(vehicle.getComponent<MapMarker>()->isActive, !driving);
        EXPECT_EQ(vehicle.getComponent<vehicleCollisionDetection>()->vehicleParticle->activeSelf(),
                  !driving);
    }
};

TEST_F(ModeSwitchTest, FlyingAndLandingCarryPlaceFacingAndCameraTurn) {
    openLevel(3);
    gameMgr& m = manager();
    SceneObject& walker = *m.player;
    SceneObject& flyer = *m.playerFlying;
    walker.transform().setPosition({5, 1, 7});
    walker.transform().setEulerAngles({0, 30, 0});
    m.playerCam->transform().setEulerAngles({10, 30, 0});
    // Taken before the switch, to show later that the flying camera takes over the turn of the
    // walking camera but not its place.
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
    EXPECT_EQ(walkedAround(), &flyer);

    // No frame runs between these lines and the landing, so the place and turn found on the walker
    // afterwards can come from nothing but the second FlyControls call.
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
    EXPECT_EQ(walkedAround(), &walker);
}

TEST_F(ModeSwitchTest, GettingOutOfACarLeavesItParkedWhereItStands) {
    openLevel(2);
    SceneObject& car = getInto("Vehicles/DrivableCar1");
    expectDriving(car, true);
    EXPECT_FALSE(triggers().isRidingBike);
    car.transform().setPosition({30, 0, 0});  // driven off down the street
    runSeconds(0.5f);
    // Read while the hero is still switched off inside the car. Getting out gives him a new place
    // but must leave this facing alone.
    const glm::vec3 heroFacing = manager().player->transform().eulerAngles();
    manager().disableVehicleControls();
    expectDriving(car, false);
    // The vehicle's first child marks where the driver steps out, and it has moved along with the
    // car.
    expectNear(manager().player->transform().position(), car.child(0)->transform().position());
    expectNear(manager().player->transform().eulerAngles(), heroFacing);
    const glm::vec3 parked = car.transform().position();
    // A second of physics shows that the parked car neither rolls on nor sinks.
    runSeconds(1);
    expectNear(car.transform().position(), parked);
    // The exit point is beside the car: standing there, the hero is offered it again.
    EXPECT_EQ(manager().selectedVehicle.get(), &car);
}

TEST_F(ModeSwitchTest, TheRiderShowsOnlyOnAMotorbike) {
    openLevel(3);
    SceneObject& bike = getInto("Vehicles/Motorbike1");
    // The second child is the seat and the rider sits under it. The switch reaches the rider by
    // these positions, so the order of a vehicle's children matters.
    SceneObject& rider = *bike.child(1)->child(0);
    EXPECT_TRUE(triggers().isRidingBike);
    EXPECT_TRUE(rider.activeSelf());
    expectDriving(bike, true);
    manager().disableVehicleControls();
    // Getting out has to hide the rider and clear the flag together, or the next vehicle would be
    // taken for a motorbike.
    EXPECT_FALSE(rider.activeSelf());
    EXPECT_FALSE(triggers().isRidingBike);
    expectDriving(bike, false);
}

TEST_F(ModeSwitchTest, WhoeverDrivesIsDrawnThereAndOnlyWhileDriving) {
    struct Case {
        const char* what;
        int level;
        const char* vehicle;
        const char* figure;
        FigureStance stance;
    };
    const Case cases[] = {
        {"at a car's wheel, through its windows", 2, "Vehicles/DrivableCar1",
         "Vehicles/DrivableCar1/Driver", FigureStance::Sitting},
        {"on a motorbike's seat", 3, "Vehicles/Motorbike1", "Vehicles/Motorbike1/Seat/Rider",
         FigureStance::Riding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openLevel(c.level);
        // Looked up after openLevel, because each case gets a new scene with its own figures.
        SceneObject& figure = at(c.figure);
        ASSERT_NE(figure.getComponent<Figure>(), nullptr);
        EXPECT_EQ(figure.getComponent<Figure>()->stance, c.stance);
        // Asked through the hierarchy, so it does not matter whether the figure itself or one of
        // its parents is switched off.
        EXPECT_FALSE(figure.activeInHierarchy());
        getInto(c.vehicle);
        EXPECT_TRUE(figure.activeInHierarchy());
        manager().disableVehicleControls();
        EXPECT_FALSE(figure.activeInHierarchy());
    }
}

TEST_F(ModeSwitchTest, AwayFromEveryVehicleNothingIsOfferedAndTheKeyGetsInToNothing) {
    struct Case {
        const char* what;
        // Called with the hero already in the car. Each way of leaving must end with him far from
        // it, and takes the fixture as an argument so that the table can hold it.
        std::function<void(ModeSwitchTest&)> goAway;
    };
    const Case cases[] = {
        {"walking off after getting out",
         [](ModeSwitchTest& t) {
             t.manager().disableVehicleControls();
             t.runSeconds(0.1f);
             EXPECT_NE(t.manager().selectedVehicle.get(), nullptr);  // beside it, still
             t.manager().player->transform().setPosition({-40, 0, 0});
         }},
        {"landing far off after a flight",
         [](ModeSwitchTest& t) {
             // He gets out first, so the car beside him is selected again when the flight begins.
             // The landing must not leave that old selection standing.
             t.manager().disableVehicleControls();
             t.runSeconds(0.1f);
             t.manager().FlyControls();
             // Landing puts the walker where the flyer is, so moving the flyer is enough to take
             // the hero 40 units away.
             t.manager().playerFlying->transform().setPosition({-40, 0, 0});
             t.runSeconds(0.1f);
             t.manager().FlyControls();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openLevel(2);
        getInto("Vehicles/DrivableCar1");
        c.goAway(*this);
        runSeconds(0.1f);
        EXPECT_EQ(manager().selectedVehicle.get(), nullptr);
        EXPECT_FALSE(at("@collsionsDetection.DriveVehicleButton").activeSelf());
        // The press and the release each get a frame of their own. The input state is shared
        // between cases, so the key must be up again before the next one starts.
        InputState::current().beginFrame();
        InputState::current().keyDown(Key::E);
        engine.frame(kFrame);
        InputState::current().beginFrame();
        InputState::current().keyUp(Key::E);
        engine.frame(kFrame);
        // With nothing selected the key must leave the hero on foot, so he is still active and no
        // vehicle panel has opened.
        EXPECT_TRUE(manager().player->activeSelf());
        EXPECT_FALSE(manager().VehicleControlsPanel->activeSelf());
    }
}

TEST_F(ModeSwitchTest, AVehicleWithoutARiderOrExitPointStillSwitches) {
    // Having stood by a motorbike, the hero still counts as riding one when a car,
    // whose second child holds nothing, or a bare vehicle is offered.
    struct Case {
        const char* what;
        int childrenKept;
    };
    // Here -1 keeps the children as they are and 0 removes them all, which takes away both the
    // exit point and the seat.
    const Case cases[] = {{"a car", -1}, {"a vehicle with no children", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openLevel(3);
        SceneObject& car = at("Vehicles/DrivableCar2");
        if (c.childrenKept == 0)
            for (std::size_t i = 0; i < car.childCount(); ++i)
                car.child(i)->destroy();
        // Gives the destroyed children a few frames to leave the vehicle before the hero gets in.
        runSeconds(0.1f);
        // Flag and selection are set by hand. Walking into the car's trigger could change the
        // flag, and the mismatch between the two is what is tested.
        triggers().isRidingBike = true;
        manager().selectedVehicle = &car;
        const glm::vec3 heroAt = manager().player->transform().position();
        manager().enableVehicleControls();
        EXPECT_FALSE(manager().player->activeSelf());
        EXPECT_FALSE(car.getComponent<RigidBody>()->isKinematic());
        EXPECT_FALSE(car.getComponent<MapMarker>()->isActive);
        manager().disableVehicleControls();
        EXPECT_TRUE(manager().player->activeSelf());
        EXPECT_TRUE(car.getComponent<MapMarker>()->isActive);
        EXPECT_FALSE(triggers().isRidingBike);
        // Checked for the bare vehicle alone, since a car with its children moves the hero to its
        // exit point.
        if (c.childrenKept == 0)  // nowhere to step out: the hero stays where it was
            expectNear(manager().player->transform().position(), heroAt);
    }
}

}  // namespace
}  // namespace gc::test

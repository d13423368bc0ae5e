/*
 * Checks what happens when the hero enters or leaves a trigger: objectives counted and hidden, the
 * combat tutorial opened, a vehicle offered or withdrawn. The first fixture builds a bare scene
 * and calls triggerEnter and triggerExit itself, so each rule is tested without physics. The
 * second opens a shipped level and moves the player onto an object, so that contact has to set off
 * the same rules. Time's scale and the current StoredSettings outlive a single test, so the first
 * fixture sets them up and puts them back.
 */
#include <gtest/gtest.h>
#include "MainSceneFixture.h"

#include <memory>

#include "level/collsionsDetection.h"
#include "level/gameMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/minimap/MapMarker.h"
#include "platform/storage/StoredSettings.h"
#include "platform/vehicles/VehicleCamera.h"

namespace gc::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hero's triggers on their own: a level manager to count, a drive button, a
// tutorial panel, and whatever the hero walks into.
class CollsionsDetectionTest : public ::testing::Test {
  protected:
    // The members below already exist when this body runs; it joins them together before the first
    // frame, so that whatever the components do in that frame finds its references set.
    CollsionsDetectionTest() {
        Time::reset();
        StoredSettings::setCurrent(settings.get());
        manager = &engine.createObject("GameManager").addComponent<gameMgr>();
        driveButton.setActive(false);
        tutorialPanel.setActive(false);
        triggers.DriveVehicleButton = &driveButton;
        triggers.CombatTutorialPanel = &tutorialPanel;
        triggers.VehicleCamera = &vehicleCamera.object();
        engine.frame(kFrame);
    }
    // The current settings are cleared here because the store they point to is destroyed with the
    // fixture. A test may also end with time stopped, which would freeze the next one.
    ~CollsionsDetectionTest() override {
        StoredSettings::setCurrent(nullptr);
        Time::setTimeScale(1);
    }

    SceneObject& thing(const char* name, const char* tag) {
        SceneObject& o = engine.createObject(name);
        o.setTag(tag);
        return o;
    }
    // A vehicle root with its trigger child, as the hero meets it.
    SceneObject& vehicleTrigger(const char* name, const char* tag) {
        // Returns the child, not the root: the tests pass the child to the triggers and expect its
        // parent to be the vehicle selected.
        SceneObject& root = engine.createObject(name);
        SceneObject& trigger = root.createChild("Trigger");
        trigger.setTag(tag);
        return trigger;
    }
    // Runs whole frames, rounded to the nearest: 0.9 s is 54 frames and 0.2 s is 12. Without the
    // added half, a quotient just under a whole number would lose a frame in the cast.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }

    // Order matters from here on: the engine must exist before the references made from it, and,
    // as members are destroyed in reverse, it goes before the settings do.
    std::unique_ptr<StoredSettings> settings = StoredSettings::inMemory();
    Engine engine;
    gameMgr* manager = nullptr;
    SceneObject& driveButton = engine.createObject("DriveButton");
    SceneObject& tutorialPanel = engine.createObject("CombatTutorialPanel");
    VehicleCamera& vehicleCamera =
        engine.createObject("VehicleCamera").addComponent<VehicleCamera>();
    SceneObject& hero = engine.createObject("Hero");
    collsionsDetection& triggers = hero.addComponent<collsionsDetection>();
};

TEST_F(CollsionsDetectionTest, BombsAndLaptopsCountOnceAndGoASecondLater) {
    for (const char* tag : {"bomb", "laptop"}) {
        SCOPED_TRACE(tag);
        SceneObject& objective = thing("Objective", tag);
        auto& marker = objective.addComponent<MapMarker>();
        // Read afresh for each tag, as the manager keeps its count from the bomb to the laptop.
        const int before = manager->objectiveCompleted;
        triggers.triggerEnter(objective);
        EXPECT_EQ(manager->objectiveCompleted, before + 1);
        EXPECT_FALSE(marker.isActive);
        EXPECT_TRUE(objective.activeSelf());
        // Three seconds of frames at scale 0 must not use up the delay. With time running again,
        // the object is still there after 0.9 s and gone after 1.1 s, which brackets the one
        // second.
        Time::setTimeScale(0);  // not while the game is paused
        seconds(3);
        EXPECT_TRUE(objective.activeSelf());
        Time::setTimeScale(1);
        seconds(0.9f);
        EXPECT_TRUE(objective.activeSelf());
        seconds(0.2f);
        EXPECT_FALSE(objective.activeSelf());
    }
}

TEST_F(CollsionsDetectionTest, VisitsAndObjectiveEffectsVanishAtOnce) {
    struct Case {
        const char* tag;
        int counted;
    };
    // The untagged object is the control: it is neither counted nor hidden.
    const Case cases[] = {{"visit", 1}, {"objectiveparticle", 0}, {"Untagged", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SceneObject& o = thing("Spot", c.tag);
        const int before = manager->objectiveCompleted;
        triggers.triggerEnter(o);
        EXPECT_EQ(manager->objectiveCompleted, before + c.counted);
        EXPECT_EQ(o.activeSelf(), std::string(c.tag) == "Untagged");
    }
}

TEST_F(CollsionsDetectionTest, CombatTutorialOpensOnlyTheFirstTimeEver) {
    struct Case {
        int stored;  // 0: never written
        bool opens;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Assigning destroys the previous store, so the new one has to be made current before
        // anything reads settings.
        settings = StoredSettings::inMemory();
        StoredSettings::setCurrent(settings.get());
        // For 0 the key is left unwritten, which tests the first run; a stored 1 must still open
        // the panel, and only 2 keeps it shut.
        if (c.stored)
            settings->setInt("CombatTutorial", c.stored);
        tutorialPanel.setActive(false);
        SceneObject& spot = thing("CombatTutorial", "");
        triggers.triggerEnter(spot);
        EXPECT_FALSE(spot.activeSelf());
        EXPECT_EQ(tutorialPanel.activeSelf(), c.opens);
        // Opening the panel stops time, so the scale goes back to 1 before the second spot is
        // tried; otherwise the last check could not tell whether that spot had paused the game.
        EXPECT_EQ(Time::timeScale(), c.opens ? 0 : 1);
        EXPECT_EQ(settings->getInt("CombatTutorial", 0), 2);
        Time::setTimeScale(1);

        // A second spot in a later level only disappears.
        tutorialPanel.setActive(false);
        SceneObject& later = thing("CombatTutorial", "");
        triggers.triggerEnter(later);
        EXPECT_FALSE(later.activeSelf());
        EXPECT_FALSE(tutorialPanel.activeSelf());
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(CollsionsDetectionTest, LeavingEitherVehicleClearsTheOffer) {
    SceneObject& first = vehicleTrigger("CarA", "Car");
    SceneObject& second = vehicleTrigger("CarB", "Car");
    triggers.triggerEnter(first);
    EXPECT_TRUE(driveButton.activeSelf());
    EXPECT_EQ(manager->selectedVehicle.get(), first.parent());
    EXPECT_EQ(vehicleCamera.target.get(), first.parent());
    triggers.triggerEnter(second);
    EXPECT_EQ(manager->selectedVehicle.get(), second.parent());
    EXPECT_EQ(vehicleCamera.target.get(), second.parent());
    // The hero leaves the first car while the second is the one on offer, and the offer is
    // withdrawn all the same. Leaving the second then finds nothing selected and must keep it so.
    triggers.triggerExit(first);
    EXPECT_FALSE(driveButton.activeSelf());
    EXPECT_EQ(manager->selectedVehicle.get(), nullptr);
    EXPECT_EQ(vehicleCamera.target.get(), nullptr);
    triggers.triggerExit(second);
    EXPECT_EQ(manager->selectedVehicle.get(), nullptr);
    EXPECT_FALSE(triggers.isRidingBike);
}

TEST_F(CollsionsDetectionTest, HavingStoodByAMotorbikeStaysRecordedWhenACarIsOffered) {
    SceneObject& bike = vehicleTrigger("Bike", "Motorbike");
    SceneObject& car = vehicleTrigger("Car", "Car");
    triggers.triggerEnter(bike);
    EXPECT_TRUE(triggers.isRidingBike);
    EXPECT_EQ(manager->selectedVehicle.get(), bike.parent());
    triggers.triggerExit(bike);
    triggers.triggerEnter(car);
    // Neither leaving the bike nor meeting the car resets the flag, though the selected vehicle
    // does change.
    EXPECT_TRUE(triggers.isRidingBike);
    EXPECT_EQ(manager->selectedVehicle.get(), car.parent());
}

TEST_F(CollsionsDetectionTest, EveryMatchingRuleApplies) {
    // A visit place that is also the tutorial spot counts and opens the tutorial.
    SceneObject& o = thing("CombatTutorial", "visit");
    // The name matches the tutorial rule and the tag the visit rule, so stopping at the first
    // match would fail one of the checks.
    triggers.triggerEnter(o);
    EXPECT_EQ(manager->objectiveCompleted, 1);
    EXPECT_TRUE(tutorialPanel.activeSelf());
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace gc::test

namespace gc::test {
namespace {

// The same rules met through real contact in the shipped scene.
class HeroContactTest : public MainSceneFixture {
  protected:
    // Sets the player down at the place rather than steering there, then runs 0.1 s for the
    // contact to be noticed.
    void walkTo(const glm::vec3& p) {
        manager().player->transform().setPosition(p);
        runSeconds(0.1f);
    }
};

TEST_F(HeroContactTest, ABombStoodInOrComeBackToCountsOnce) {
    openLevel(8);
    manager().enableLevelObjects();
    SceneObject& bomb = at("Levels/Level8/Bomb1");
    const glm::vec3 at = bomb.transform().position();
    walkTo(at);
    EXPECT_EQ(manager().objectiveCompleted, 1);
    runSeconds(0.5f);
    // Steps 6 m off and back while the bomb is still waiting to vanish: at most 0.8 s have passed
    // since the first contact. The last 0.6 s then carry it beyond the full second.
    walkTo(at + glm::vec3(0, 0, 6));
    walkTo(at);
    EXPECT_EQ(manager().objectiveCompleted, 1);
    runSeconds(0.6f);
    EXPECT_FALSE(bomb.activeSelf());
}

TEST_F(HeroContactTest, WalkingIntoTheVisitPlaceWinsLevelFour) {
    openLevel(4);
    manager().enableLevelObjects();
    SceneObject& place = *manager().level_4_Objects[0];
    walkTo(place.transform().position());
    EXPECT_FALSE(place.activeSelf());
    EXPECT_TRUE(ui().levelEnded());
    // The single visit is enough to end the level, and the objectives text must show it too.
    EXPECT_EQ(text("@gameMgr.objectives_bar_completed_text"), "1");
}

}  // namespace
}  // namespace gc::test

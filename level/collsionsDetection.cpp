/*
 * Turns the hero's trigger contacts into level progress, the combat tutorial and the offer of a
 * vehicle. Objects are told apart by tag, the tutorial spot by name. Progress goes to gameMgr
 * through its static gm. An offer is held in three places, gameMgr::selectedVehicle, the drive
 * button and the vehicle camera's target, which are set and cleared together.
 */
#include "level/collsionsDetection.h"

#include "level/ProgressKeys.h"
#include "level/gameMgr.h"
#include "platform/core/Time.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/VehicleCamera.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void collsionsDetection::onTriggerEnter(SceneObject& other) {
    // Every rule that matches applies, in this order.
    if (other.tag() == objectiveparticle)
        other.setActive(false);
    if (other.tag() == bomb || other.tag() == laptop)
        collectObjective(other);
    if (other.name() == CombatTutorial)
        openCombatTutorialOnce(other);
    // The trigger sits on a child of the vehicle, so the parent is what gets offered; a trigger
    // without a parent offers nothing.
    if ((other.tag() == Car || other.tag() == Motorbike) && other.parent())
        offerVehicle(*other.parent());
    if (other.tag() == Motorbike)
        isRidingBike = true;
    if (other.tag() == visit) {
        other.setActive(false);
        if (gameMgr::gm)
            gameMgr::gm->LevelObjectiveCompleted();
    }
}

// Away, the hero heard no exits: back, it stands beside nothing until the triggers where it now
// stands tell otherwise at the next step. Else getting out, or landing, far from the vehicle
// left it offered from anywhere.
void collsionsDetection::onEnable() {
    withdrawOffer();
}

void collsionsDetection::onTriggerExit(SceneObject& other) {
    if (other.tag() == Car || other.tag() == Motorbike)
        withdrawOffer();
}

void collsionsDetection::withdrawOffer() {
    setActive(DriveVehicleButton, false);
    if (gameMgr::gm)
        gameMgr::gm->selectedVehicle = nullptr;
    followWithVehicleCamera(nullptr);
}

// The object stays active for a second after it has counted, so its marker and collider are turned
// off first and do not last through that wait.
void collsionsDetection::collectObjective(SceneObject& objective) {
    if (auto* marker = objective.getComponent<MapMarker>())
        marker->isActive = false;
    // Disabled at once, so standing in it or coming back counts nothing more.
    if (auto* sphere = objective.getComponent<SphereCollider>())
        sphere->setEnabled(false);
    if (gameMgr::gm)
        gameMgr::gm->LevelObjectiveCompleted();
    startSequence(disableAfterTime(&objective));
}

// The spot goes whether or not the panel opens. An unset key reads as NotShown, and Shown is
// stored before the panel opens, so later contacts stop at the test, in later runs too.
void collsionsDetection::openCombatTutorialOnce(SceneObject& spot) {
    spot.setActive(false);
    if (ProgressKeys::get(ProgressKeys::combatTutorial, TutorialState::NotShown) !=
        TutorialState::NotShown)
        return;
    ProgressKeys::set(ProgressKeys::combatTutorial, TutorialState::Shown);
    // Stops scaled game time while the panel is up; this class does not set the scale back.
    Time::setTimeScale(0);
    setActive(CombatTutorialPanel, true);
}

void collsionsDetection::offerVehicle(SceneObject& vehicle) {
    setActive(DriveVehicleButton, true);
    if (gameMgr::gm)
        gameMgr::gm->selectedVehicle = &vehicle;
    followWithVehicleCamera(&vehicle);
}

void collsionsDetection::followWithVehicleCamera(SceneObject* vehicle) {
    if (!VehicleCamera)
        return;
    // The member VehicleCamera hides the class of the same name here, hence the gc:: in front.
    if (auto* camera = VehicleCamera->getComponent<gc::VehicleCamera>())
        camera->target = vehicle;
}

// The reference is taken by value because the coroutine outlives the call that starts it.
Sequence collsionsDetection::disableAfterTime(Ref<SceneObject> objective) {
    co_await waitSeconds(1);
    setActive(objective, false);
}

void collsionsDetection::describe(ComponentRegistry& registry) {
    registry.describe<collsionsDetection>("collsionsDetection")
        .field("DriveVehicleButton", &collsionsDetection::DriveVehicleButton)
        .state("objectiveparticle", &collsionsDetection::objectiveparticle)
        .state("laptop", &collsionsDetection::laptop)
        .state("bomb", &collsionsDetection::bomb)
        .state("CombatTutorial", &collsionsDetection::CombatTutorial)
        .state("visit", &collsionsDetection::visit)
        .field("VehicleCamera", &collsionsDetection::VehicleCamera)
        .state("isRidingBike", &collsionsDetection::isRidingBike)
        .state("Car", &collsionsDetection::Car)
        .state("Motorbike", &collsionsDetection::Motorbike)
        .field("CombatTutorialPanel", &collsionsDetection::CombatTutorialPanel);
}

}  // namespace gc

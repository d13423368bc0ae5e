/*
 * Runs a level's rules and the switches between walking, flying and driving. Enemy deaths and met
 * objectives raise counters, and each rise is checked against the LevelTable row of selectedLevel,
 * which may end the level through ui_script. The switches turn the hero, cameras, panels and
 * vehicle parts on or off and point the minimap, traffic and pedestrians at what the player now
 * controls. Other components reach the manager through the static gm. selectedVehicle has to be
 * set, as collsionsDetection does on contact, before the vehicle calls do anything.
 */
#include "level/gameMgr.h"

#include <array>

#include "level/LevelTable.h"
#include "level/ProgressKeys.h"
#include "level/collsionsDetection.h"
#include "level/enemyObjects.h"
#include "level/timer.h"
#include "level/uiManager.h"
#include "level/vehicleCollisionDetection.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/Pedestrians.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/effects/MotionBlur.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/StoredSettings.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/Traffic.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void gameMgr::onCreate() {
    // A manager of an unloaded scene reads as empty, so the new scene's one takes over.
    if (!gm)
        gm = this;
    else
        object().destroy();
    // Set on creation because LevelStart compares its own level with it in its onCreate.
    selectedLevel = loadedLevelno;
}

void gameMgr::onFirstFrame() {
    PlayerAttributes();
}

// Maximum and current health come from the same key, so the hero starts full: 200 of 200 when
// nothing is stored. The attack is set before the return for a hero without health, so it does not
// depend on a HealthComponent.
void gameMgr::PlayerAttributes() {
    if (!player)
        return;
    StoredSettings& settings = StoredSettings::current();
    auto* health = player->getComponent<HealthComponent>();
    if (health) {
        health->maxHealth =
            settings.getInt(ProgressKeys::playerHealth, ProgressKeys::defaultPlayerHealth);
        health->currentHealth = static_cast<float>(
            settings.getInt(ProgressKeys::playerHealth, ProgressKeys::defaultPlayerHealth));
    }
    if (auto* melee = player->getComponent<MeleeManager>())
        melee->defaultDamage.damage =
            settings.getInt(ProgressKeys::playerAttack, ProgressKeys::defaultPlayerAttack);
    if (!health)
        return;
    setText(Player_CurrentHealth_text, shortestFloat(health->health()));
    setText(Player_TotalHealth_text, std::to_string(health->maxHealth));
}

void gameMgr::onFrame() {
    // Looks by tag only while the reference is empty, so a player given by the scene is kept.
    if (!player)
        player = Engine::current().findWithTag("Player");
}

const std::vector<Ref<SceneObject>>& gameMgr::levelObjects(int level) const {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::vector<Ref<SceneObject>> none;
    // Pointers, so no list is copied. The order gives the level, all[0] being level 1.
    const std::array<const std::vector<Ref<SceneObject>>*, LevelTable::kLevels> all = {
        &level_1_Objects, &level_2_Objects, &level_3_Objects, &level_4_Objects, &level_5_Objects,
        &level_6_Objects, &level_7_Objects, &level_8_Objects, &level_9_Objects, &level_10_Objects};
    return level >= 1 && level <= LevelTable::kLevels ? *all[level - 1] : none;
}

// On level 2 this shows "Checkpoints", "0" and "10", calls SetTimer and turns on the level's
// objects. Level 1 has no caption, so only its objects are turned on. A number outside the table
// changes nothing.
void gameMgr::enableLevelObjects() {
    const auto row = LevelTable::row(selectedLevel);
    if (!row)
        return;
    if (row->barCaption) {
        setActive(objectives_bar, true);
        setText(objectives_bar_text, row->barCaption);
        setText(objectives_bar_completed_text, row->barCompleted);
        setText(objectives_bar_total_text, row->barTotal);
        setActive(time_bar, true);
        if (timer_script)
            timer_script->SetTimer();
    }
    setActive(levelObjects(selectedLevel), true);
}

void gameMgr::LevelObjectiveCompleted() {
    ++objectiveCompleted;
    // The bar is updated before the check, so it already shows the last objective when the level
    // ends.
    setText(objectives_bar_completed_text, std::to_string(objectiveCompleted));
    LevelCompletedOrNot(selectedLevel);
}

void gameMgr::EnemyDied(SceneObject* enemy) {
    // Counts deaths upwards, despite the name, to be compared with goalValue. It comes before the
    // test for null, so a death reported without its object counts too.
    ++enemiesToDie;
    LevelCompletedOrNot(selectedLevel);
    if (!enemy)
        return;
    if (auto* marker = enemy->getComponent<MapMarker>())
        marker->isActive = false;
    if (auto* objects = enemy->getComponent<enemyObjects>())
        objects->DisableObjectsOnDeath();
}

void gameMgr::HeroDied() {
    if (ui_script)
        ui_script->GameEnd(LevelOutcome::Failed);
}

// Takes no health off: it rereads what the HealthComponent holds and shows that.
void gameMgr::playerHit() {
    if (!player || !Player_CurrentHealth_text)
        return;
    if (auto* health = player->getComponent<HealthComponent>())
        Player_CurrentHealth_text->setText(shortestFloat(health->health()));
}

// One call serves both ways: isFlying picks who leaves and who comes, and is flipped last. Without
// both forms and both cameras nothing changes, so the switch is not left half done.
void gameMgr::FlyControls() {
    if (!player || !playerCam || !playerFlying || !playerFlyingCam)
        return;
    // The form that leaves hands its place and facing to the one that comes; of the
    // cameras only the turn is carried across.
    SceneObject& from = isFlying ? *playerFlying : *player;
    SceneObject& to = isFlying ? *player : *playerFlying;
    SceneObject& fromCam = isFlying ? *playerFlyingCam : *playerCam;
    SceneObject& toCam = isFlying ? *playerCam : *playerFlyingCam;
    const auto& fromControls = isFlying ? playerFlyingCamJoystick : playerControls;
    const auto& toControls = isFlying ? playerControls : playerFlyingCamJoystick;

    from.setActive(false);
    fromCam.setActive(false);
    setActive(fromControls, false);
    // Placed while still off, so it is already there when it becomes active.
    to.transform().setPosition(from.transform().position());
    to.transform().setEulerAngles(from.transform().eulerAngles());
    to.setActive(true);
    toCam.transform().setEulerAngles(fromCam.transform().eulerAngles());
    toCam.setActive(true);
    setActive(toControls, true);
    if (minimap_script)
        minimap_script->target = &to;
    trafficAndWalkersAround(&to);
    isFlying = !isFlying;
}

namespace {
// A motorbike's rider figure. A vehicle built without one has none to show or hide,
// and that must not stop the switch.
SceneObject* riderFigure(const SceneObject& vehicle) {
    // Found by position, not by name: the vehicle's second child, then that one's first.
    // Reordering a motorbike's children would show or hide another object.
    SceneObject* seat = vehicle.child(1);
    return seat ? seat->child(0) : nullptr;
}
}  // namespace

void gameMgr::trackOnMinimap(SceneObject* target) {
    if (!MiniMap)
        return;
    if (auto* map = MiniMap->getComponent<MapController>())
        map->target = target;
}

// Both get the same target, and each of the three switches calls this, so neither stays with an
// object the player has left.
void gameMgr::trafficAndWalkersAround(SceneObject* target) {
    if (traffic)
        traffic->player = target;
    if (pedestrians)
        pedestrians->player = target;
}

// Hands control from the hero to selectedVehicle; disableVehicleControls turns the same parts
// back. With no vehicle on offer nothing changes.
void gameMgr::enableVehicleControls() {
    if (!selectedVehicle)
        return;
    SceneObject& vehicle = *selectedVehicle;
    setActive(VehicleControlsPanel, true);
    setActive(playerControlsPanel, false);
    // Switched off, the hero hears no trigger exits, so selectedVehicle stays set for getting out.
    setActive(player, false);
    setActive(VehicleCamera, true);
    setActive(playerCam, false);
    trackOnMinimap(&vehicle);
    trafficAndWalkersAround(&vehicle);
    if (auto* drive = vehicle.getComponent<AIVehicle>())
        drive->drivingStatus = AIVehicle::kDrivenByPlayer;
    // Forces do not move a kinematic body. Released here, the vehicle can be driven by physics,
    // and it is made kinematic again on getting out.
    if (auto* body = vehicle.getComponent<RigidBody>())
        body->setKinematic(false);
    auto* triggers = player ? player->getComponent<collsionsDetection>() : nullptr;
    if (triggers && triggers->isRidingBike)
        setActive(riderFigure(vehicle), true);
    if (auto* marker = vehicle.getComponent<MapMarker>())
        marker->isActive = false;
    // The particle goes with the parked state and the driver figure with the driven one, so they
    // are switched opposite ways.
    if (auto* parked = vehicle.getComponent<vehicleCollisionDetection>()) {
        setActive(parked->vehicleParticle, false);
        setActive(parked->driverFigure, true);
    }
}

void gameMgr::disableVehicleControls() {
    if (!selectedVehicle)
        return;
    // Bound before the hero is turned on: that runs collsionsDetection::onEnable, which empties
    // selectedVehicle, while the rest of this method still needs the vehicle.
    SceneObject& vehicle = *selectedVehicle;
    setActive(playerCam, true);
    setActive(VehicleCamera, false);
    // The vehicle's first child marks where the hero gets out; without one the hero's position is
    // left as it was. Moved before being turned on, the hero is active only at the new place.
    if (player && vehicle.child(0))
        player->transform().setPosition(vehicle.child(0)->transform().position());
    setActive(player, true);
    setActive(VehicleControlsPanel, false);
    setActive(playerControlsPanel, true);
    trackOnMinimap(player.get());
    trafficAndWalkersAround(player.get());
    if (auto* drive = vehicle.getComponent<AIVehicle>())
        drive->drivingStatus = AIVehicle::kParkedOff;
    if (auto* body = vehicle.getComponent<RigidBody>())
        body->setKinematic(true);
    auto* triggers = player ? player->getComponent<collsionsDetection>() : nullptr;
    if (triggers && triggers->isRidingBike) {
        triggers->isRidingBike = false;
        setActive(riderFigure(vehicle), false);
    }
    if (auto* marker = vehicle.getComponent<MapMarker>())
        marker->isActive = true;
    if (auto* parked = vehicle.getComponent<vehicleCollisionDetection>()) {
        setActive(parked->vehicleParticle, true);
        setActive(parked->driverFigure, false);
    }
}

void gameMgr::enableMotionBlur() {
    setMotionBlur(true);
}

void gameMgr::disableMotionBlur() {
    setMotionBlur(false);
}

// Affects the walking camera alone; the flying and vehicle cameras are not touched.
void gameMgr::setMotionBlur(bool on) {
    if (!playerCam)
        return;
    if (auto* blur = playerCam->getComponent<MotionBlur>())
        blur->setEnabled(on);
}

// The goal decides which counter matters: level 3 ends on the second death, level 4 on the first
// objective. The test is for equality, so a count past the goal does not end the level again.
void gameMgr::LevelCompletedOrNot(int level) {
    const auto row = LevelTable::row(level);
    if (!row)
        return;
    const int counter =
        row->goal == LevelRow::Goal::EnemiesDefeated ? enemiesToDie : objectiveCompleted;
    if (counter == row->goalValue && ui_script)
        ui_script->GameEnd(LevelOutcome::Completed);
}

// Traffic and pedestrians are fields here because trafficAndWalkersAround needs the scene's own
// objects; either may be left empty and is then skipped.
void gameMgr::describe(ComponentRegistry& registry) {
    registry.describe<gameMgr>("gameMgr")
        .field("ui_script", &gameMgr::ui_script)
        .field("timer_script", &gameMgr::timer_script)
        .field("MiniMap", &gameMgr::MiniMap)
        .field("minimap_script", &gameMgr::minimap_script)
        .field("player", &gameMgr::player)
        .field("playerCam", &gameMgr::playerCam)
        .field("playerControls", &gameMgr::playerControls)
        .field("Player_CurrentHealth_text", &gameMgr::Player_CurrentHealth_text)
        .field("Player_TotalHealth_text", &gameMgr::Player_TotalHealth_text)
        .field("playerFlying", &gameMgr::playerFlying)
        .field("playerFlyingCam", &gameMgr::playerFlyingCam)
        .field("playerFlyingCamJoystick", &gameMgr::playerFlyingCamJoystick)
        .state("isFlying", &gameMgr::isFlying)
        .state("enemiesToDie", &gameMgr::enemiesToDie)
        .state("objectiveCompleted", &gameMgr::objectiveCompleted)
        .field("objectives_bar", &gameMgr::objectives_bar)
        .field("objectives_bar_text", &gameMgr::objectives_bar_text)
        .field("objectives_bar_total_text", &gameMgr::objectives_bar_total_text)
        .field("objectives_bar_completed_text", &gameMgr::objectives_bar_completed_text)
        .field("time_bar", &gameMgr::time_bar)
        .field("level_1_Objects", &gameMgr::level_1_Objects)
        .field("level_2_Objects", &gameMgr::level_2_Objects)
        .field("level_3_Objects", &gameMgr::level_3_Objects)
        .field("level_4_Objects", &gameMgr::level_4_Objects)
        .field("level_5_Objects", &gameMgr::level_5_Objects)
        .field("level_6_Objects", &gameMgr::level_6_Objects)
        .field("level_7_Objects", &gameMgr::level_7_Objects)
        .field("level_8_Objects", &gameMgr::level_8_Objects)
        .field("level_9_Objects", &gameMgr::level_9_Objects)
        .field("level_10_Objects", &gameMgr::level_10_Objects)
        .field("VehicleControlsPanel", &gameMgr::VehicleControlsPanel)
        .field("VehicleCamera", &gameMgr::VehicleCamera)
        .field("playerControlsPanel", &gameMgr::playerControlsPanel)
        .state("selectedVehicle", &gameMgr::selectedVehicle)
        .field("traffic", &gameMgr::traffic)
        .field("pedestrians", &gameMgr::pedestrians)
        .operation("enableLevelObjects", &gameMgr::enableLevelObjects)
        .operation("LevelObjectiveCompleted", &gameMgr::LevelObjectiveCompleted)
        .operation("EnemyDied", &gameMgr::EnemyDied)
        .operation("HeroDied", &gameMgr::HeroDied)
        .operation("playerHit", &gameMgr::playerHit)
        .operation("FlyControls", &gameMgr::FlyControls)
        .operation("enableVehicleControls", &gameMgr::enableVehicleControls)
        .operation("disableVehicleControls", &gameMgr::disableVehicleControls)
        .operation("enableMotionBlur", &gameMgr::enableMotionBlur)
        .operation("disableMotionBlur", &gameMgr::disableMotionBlur);
    registry.describeStatic("gameMgr", "gm", &gameMgr::gm);
    registry.describeStatic("gameMgr", "selectedLevel", &gameMgr::selectedLevel);
}

}  // namespace gc

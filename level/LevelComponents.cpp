/*
 * Describes the level's component classes to a registry in one pass. Each block pairs names with
 * member pointers: fields for what the scene sets up, state for what can be read while the game
 * runs, operations for methods reached by name. Static members are registered apart, under the
 * class's name. The compiler checks the member pointers but not the strings beside them, so a
 * misspelt name passes the build.
 */
#include "level/LevelComponents.h"

#include "level/AimMark.h"
#include "level/FallRecovery.h"
#include "level/FlyingController.h"
#include "level/Runner.h"
#include "level/collsionsDetection.h"
#include "level/enemyHealthBar.h"
#include "level/enemyObjects.h"
#include "level/gameMgr.h"
#include "level/hover.h"
#include "level/makeKinematic.h"
#include "level/modeSwitchInput.h"
#include "level/moveTowardsHero.h"
#include "level/ropeCast.h"
#include "level/textAnimate.h"
#include "level/timer.h"
#include "level/uiManager.h"
#include "level/upandDown.h"
#include "level/vehicleCollisionDetection.h"
#include "platform/camera/Camera.h"
#include "platform/media/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeLevelComponents(ComponentRegistry& registry) {
    // The counters, isFlying and selectedVehicle are state because play changes them: the counters
    // rise in EnemyDied and LevelObjectiveCompleted, FlyControls flips isFlying, and
    // collsionsDetection sets selectedVehicle. The ten level lists are separate fields, which
    // gameMgr::levelObjects puts in order by number.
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
    // One value for the whole class, so there is no object to reach it through and the owner is
    // given by name. LevelStart reads both statics when it is created.
    registry.describeStatic("gameMgr", "gm", &gameMgr::gm);
    registry.describeStatic("gameMgr", "selectedLevel", &gameMgr::selectedLevel);

    // selectedLevel here belongs to each timer, apart from the static gameMgr::selectedLevel.
    // gameMgr::enableLevelObjects calls SetTimer directly on levels with an objectives bar;
    // described as an operation, it can be reached by name as well.
    registry.describe<timer>("timer")
        .field("timerLabel", &timer::timerLabel)
        .field("minutes", &timer::minutes)
        .field("seconds", &timer::seconds)
        .field("ui_script", &timer::ui_script)
        .state("selectedLevel", &timer::selectedLevel)
        .operation("SetTimer", &timer::SetTimer);
    // Shared by all timers, unlike minutes and seconds, which each timer has for itself.
    registry.describeStatic("timer", "gameOver", &timer::gameOver);
    registry.describeStatic("timer", "enableTime", &timer::enableTime);

    // Three references to switch off and the operation that does it. The component keeps no
    // changing value of its own, so no state is listed.
    registry.describe<enemyObjects>("enemyObjects")
        .field("skullIcon", &enemyObjects::skullIcon)
        .field("healthForeground", &enemyObjects::healthForeground)
        .field("healthBackground", &enemyObjects::healthBackground)
        .operation("DisableObjectsOnDeath", &enemyObjects::DisableObjectsOnDeath);

    // enemyMaxHealth is state because onFirstFrame takes it from the enemy's HealthComponent,
    // writing over whatever was there before.
    registry.describe<enemyHealthBar>("enemyHealthBar")
        .field("enemy", &enemyHealthBar::enemy)
        .state("enemyMaxHealth", &enemyHealthBar::enemyMaxHealth)
        .operation("EnemyHit", &enemyHealthBar::EnemyHit)
        .operation("emptyHealthBar", &enemyHealthBar::emptyHealthBar);

    // The tags and the tutorial spot's name are strings compared on contact, with their defaults
    // in the class, and are listed as state. The button, the camera and the panel have no default
    // and come from the scene as fields.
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

    // Values to tune, such as range and the two speeds, are fields, while canMove and targetPOS
    // are state. onMiss is a field, as onPutBack is in FallRecovery, so the scene can set up what
    // follows.
    registry.describe<ropeCast>("ropeCast")
        .state("anim", &ropeCast::anim)
        .field("range", &ropeCast::range)
        .field("mainCam", &ropeCast::mainCam)
        .field("layerToIgnore", &ropeCast::layerToIgnore)
        .field("rope", &ropeCast::rope)
        .field("ropeCreationStart", &ropeCast::ropeCreationStart)
        .state("distance", &ropeCast::distance)
        .field("hero", &ropeCast::hero)
        .field("moveSpeed", &ropeCast::moveSpeed)
        .field("rotSpeed", &ropeCast::rotSpeed)
        .state("targetPOS", &ropeCast::targetPOS)
        .state("canMove", &ropeCast::canMove)
        .state("Building", &ropeCast::Building)
        .state("Vehicle", &ropeCast::Vehicle)
        .field("gamePlayButtons", &ropeCast::gamePlayButtons)
        .state("rotateTowardsTarget", &ropeCast::rotateTowardsTarget)
        .field("onMiss", &ropeCast::onMiss)
        .operation("ShootRope", &ropeCast::ShootRope);

    // showing is the one state here. Miss is an operation so that it can be called by name.
    registry.describe<AimMark>("AimMark")
        .field("rope", &AimMark::rope)
        .field("onBuilding", &AimMark::onBuilding)
        .field("onVehicle", &AimMark::onVehicle)
        .field("onNothing", &AimMark::onNothing)
        .field("missColour", &AimMark::missColour)
        .field("missSeconds", &AimMark::missSeconds)
        .field("missShake", &AimMark::missShake)
        .state("showing", &AimMark::showing)
        .operation("Miss", &AimMark::Miss);

    registry.describe<moveTowardsHero>("moveTowardsHero")
        .field("Hero", &moveTowardsHero::Hero)
        .field("speed", &moveTowardsHero::speed)
        .field("upTorque", &moveTowardsHero::upTorque)
        .field("forwardTorque", &moveTowardsHero::forwardTorque)
        .state("rb", &moveTowardsHero::rb)
        .state("canMove", &moveTowardsHero::canMove);

    // Registered by name and type alone, with no member to set or read.
    registry.describe<makeKinematic>("makeKinematic");

    // The heading, the placement watch and the cached body are private, so this function could not
    // name them. With the defaults an object below -5 has fallen, and ground within 0.5 under its
    // origin counts as stood on.
    registry.describe<FallRecovery>("FallRecovery")
        .field("lowestHeight", &FallRecovery::lowestHeight)
        .field("standingReach", &FallRecovery::standingReach)
        .field("onPutBack", &FallRecovery::onPutBack)
        .state("safePlace", &FallRecovery::safePlace)
        .state("putBacks", &FallRecovery::putBacks);

    // Without view the component does nothing, so the scene has to give it. The same list stands
    // in FlyingController::describe, and a new field belongs in both.
    registry.describe<FlyingController>("FlyingController")
        .field("view", &FlyingController::view)
        .field("speed", &FlyingController::speed)
        .field("climbSpeed", &FlyingController::climbSpeed)
        .field("groundHeight", &FlyingController::groundHeight)
        .field("radius", &FlyingController::radius)
        .field("bodyHeight", &FlyingController::bodyHeight)
        .field("ignoredLayers", &FlyingController::ignoredLayers);

    registry.describe<modeSwitchInput>("modeSwitchInput")
        .field("manager", &modeSwitchInput::manager);

    // gameMgr switches the two fields in opposite ways when the hero gets in or out: the particle
    // goes off as the driver figure comes on.
    registry.describe<vehicleCollisionDetection>("vehicleCollisionDetection")
        .field("vehicleParticle", &vehicleCollisionDetection::vehicleParticle)
        .field("driverFigure", &vehicleCollisionDetection::driverFigure)
        .state("checkpoint", &vehicleCollisionDetection::checkpoint)
        .state("includeChildren", &vehicleCollisionDetection::includeChildren);

    registry.describe<hover>("hover").field("speed", &hover::speed).state("rb", &hover::rb);

    // Only speed is a field; the other five are state.
    registry.describe<upandDown>("upandDown")
        .state("initialPos", &upandDown::initialPos)
        .state("upValue", &upandDown::upValue)
        .state("downValue", &upandDown::downValue)
        .field("speed", &upandDown::speed)
        .state("goUp", &upandDown::goUp)
        .state("goDown", &upandDown::goDown);

    // speed is both the starting value and the running one. onFrame raises it only below 1, so a
    // scene value of 1 or more leaves no speeding up.
    registry.describe<Runner>("Runner")
        .field("speed", &Runner::speed)
        .field("acceleration", &Runner::acceleration);

    registry.describe<textAnimate>("textAnimate")
        .state("levelSelected", &textAnimate::levelSelected)
        .field("delay", &textAnimate::delay)
        .field("objectives_text", &textAnimate::objectives_text)
        .state("currentText", &textAnimate::currentText);
}

}  // namespace gc

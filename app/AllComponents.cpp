/*
 * Hands the one ComponentRegistry to the static describe function of each component class in a
 * fixed list, the first time it is called in the process. startGame calls it before it creates the
 * scene loader and the engine and opens the first scene, so the registry is filled by then. The
 * list is written by hand: a new component class needs its header among the includes and its own
 * line in the list, or it is not described from here.
 */
#include "app/AllComponents.h"

#include "ads/AdManager.h"
#include "level/AimMark.h"
#include "level/Beacon.h"
#include "level/FallRecovery.h"
#include "level/FlyingController.h"
#include "level/LevelStart.h"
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
#include "menus/HelpOverlay.h"
#include "menus/LevelGoalCaption.h"
#include "menus/levelSelection.h"
#include "menus/startMenu.h"
#include "menus/upgradeCharacter.h"
#include "menus/vehiclePrice.h"
#include "menus/vehiclePurchasing1.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/character/EnemyBehaviour.h"
#include "platform/character/FighterFigure.h"
#include "platform/character/Figure.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/HeroController.h"
#include "platform/character/MeleeManager.h"
#include "platform/character/Pedestrians.h"
#include "platform/effects/GroundShadow.h"
#include "platform/effects/MotionBlur.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/DrawnBoxes.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/StaticGeometry.h"
#include "platform/media/StreetProps.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicles/AIVehicle.h"
#include "platform/vehicles/EngineSound.h"
#include "platform/vehicles/LaneGraph.h"
#include "platform/vehicles/Traffic.h"
#include "platform/vehicles/TrafficCar.h"
#include "platform/vehicles/VehicleCamera.h"
#include "platform/vehicles/Wheel.h"
#include "toolkit/AnimatorButton.h"
#include "toolkit/ClosePanel.h"
#include "toolkit/Code.h"
#include "toolkit/ColorButton.h"
#include "toolkit/IButton.h"
#include "toolkit/KeyShortcut.h"
#include "toolkit/LoadAfterFirstFrame.h"
#include "toolkit/LoadingScreen.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OnScreenJoystick.h"
#include "toolkit/PanelPages.h"
#include "toolkit/ScreenFade.h"
#include "toolkit/SpriteButton.h"
#include "toolkit/Turntable.h"

namespace gc {

void describeAllComponents() {
    // The initializer of a local static runs on the first call only, and the language makes other
    // threads wait until it has finished. A second startGame in the same process therefore passes
    // straight through, and nothing is described twice. If a describe call throws, the static
    // stays uninitialized and the next call runs the whole list again from the top. No describe
    // function may call describeAllComponents itself, because re-entering the initializer of a
    // static is undefined behaviour.
    static const bool done = [] {
        // Bound by reference, so every call below fills the same process-wide registry. It belongs
        // to no GameSession, and ending a session does not empty it.
        ComponentRegistry& r = ComponentRegistry::instance();
        // The list runs in groups that follow the source folders, starting with the platform's UI
        // classes.
        UiRect::describe(r);
        Canvas::describe(r);
        UiImage::describe(r);
        TextLabel::describe(r);
        // From here to ScreenFade the classes come from the toolkit folder.
        IButton::describe(r);
        AnimatorButton::describe(r);
        ColorButton::describe(r);
        SpriteButton::describe(r);
        OnScreenJoystick::describe(r);
        OnScreenButton::describe(r);
        LoadingScreen::describe(r);
        Code::describe(r);
        KeyShortcut::describe(r);
        ClosePanel::describe(r);
        PanelPages::describe(r);
        Turntable::describe(r);
        LoadAfterFirstFrame::describe(r);
        ScreenFade::describe(r);
        // The rest of the platform: media, characters, minimap, physics, camera, effects and
        // vehicles, down to TrafficCar.
        AudioSource::describe(r);
        Animator::describe(r);
        MeshRenderer::describe(r);
        ParticleEffect::describe(r);
        StaticGeometry::describe(r);
        StreetProps::describe(r);
        DrawnBoxes::describe(r);
        HealthComponent::describe(r);
        MeleeManager::describe(r);
        HeroController::describe(r);
        EnemyBehaviour::describe(r);
        Figure::describe(r);
        Pedestrians::describe(r);
        FighterFigure::describe(r);
        MapMarker::describe(r);
        MapController::describe(r);
        RigidBody::describe(r);
        BoxCollider::describe(r);
        SphereCollider::describe(r);
        CapsuleCollider::describe(r);
        Camera::describe(r);
        FollowCamera::describe(r);
        MotionBlur::describe(r);
        GroundShadow::describe(r);
        AIVehicle::describe(r);
        Wheel::describe(r);
        EngineSound::describe(r);
        VehicleCamera::describe(r);
        LaneGraph::describe(r);
        Traffic::describe(r);
        TrafficCar::describe(r);
        // The game's own classes start here, first those of the level folder, down to uiManager.
        gameMgr::describe(r);
        timer::describe(r);
        enemyObjects::describe(r);
        enemyHealthBar::describe(r);
        collsionsDetection::describe(r);
        ropeCast::describe(r);
        AimMark::describe(r);
        Beacon::describe(r);
        moveTowardsHero::describe(r);
        makeKinematic::describe(r);
        FallRecovery::describe(r);
        FlyingController::describe(r);
        LevelStart::describe(r);
        modeSwitchInput::describe(r);
        vehicleCollisionDetection::describe(r);
        hover::describe(r);
        upandDown::describe(r);
        Runner::describe(r);
        textAnimate::describe(r);
        uiManager::describe(r);
        // The classes of the menus folder, down to vehiclePrice and vehiclePurchasing1.
        HelpOverlay::describe(r);
        startMenu::describe(r);
        levelSelection::describe(r);
        LevelGoalCaption::describe(r);
        upgradeCharacter::describe(r);
        vehiclePrice::describe(r);
        vehiclePurchasing1::describe(r);
        AdManager::describe(r);
        // The value carries no result; it only gives the static something to hold, so that its
        // initializer can do the work.
        return true;
    }();
    (void)done;
}

}  // namespace gc

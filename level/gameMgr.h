#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MapController.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;
class Pedestrians;
class Traffic;
class uiManager;
class timer;

// The level manager of the gameplay scene: which level runs, its objects and
// objectives, and when it is won.
class gameMgr : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<uiManager> ui_script;
    static inline Ref<gameMgr> gm;
    Ref<timer> timer_script;
    Ref<SceneObject> MiniMap;
    Ref<MapController> minimap_script;
    Ref<SceneObject> player;
    Ref<SceneObject> playerCam;
    std::vector<Ref<SceneObject>> playerControls;
    Ref<TextLabel> Player_CurrentHealth_text;
    Ref<TextLabel> Player_TotalHealth_text;
    Ref<SceneObject> playerFlying;
    Ref<SceneObject> playerFlyingCam;
    std::vector<Ref<SceneObject>> playerFlyingCamJoystick;
    bool isFlying = false;
    // The level the next gameplay scene opens with. It outlives the scene load; the menus'
    // level chooser names it levelSelection.loadedLevelno.
    static inline int loadedLevelno = 0;
    static inline int selectedLevel = 0;
    int enemiesToDie = 0;
    int objectiveCompleted = 0;
    Ref<SceneObject> objectives_bar;
    Ref<TextLabel> objectives_bar_text;
    Ref<TextLabel> objectives_bar_total_text;
    Ref<TextLabel> objectives_bar_completed_text;
    Ref<SceneObject> time_bar;
    std::vector<Ref<SceneObject>> level_1_Objects;
    std::vector<Ref<SceneObject>> level_2_Objects;
    std::vector<Ref<SceneObject>> level_3_Objects;
    std::vector<Ref<SceneObject>> level_4_Objects;
    std::vector<Ref<SceneObject>> level_5_Objects;
    std::vector<Ref<SceneObject>> level_6_Objects;
    std::vector<Ref<SceneObject>> level_7_Objects;
    std::vector<Ref<SceneObject>> level_8_Objects;
    std::vector<Ref<SceneObject>> level_9_Objects;
    std::vector<Ref<SceneObject>> level_10_Objects;
    Ref<SceneObject> VehicleControlsPanel;
    Ref<SceneObject> VehicleCamera;
    Ref<SceneObject> playerControlsPanel;
    Ref<SceneObject> selectedVehicle;
    // Both kept round whatever the player controls: the hero, his flying form or the car.
    Ref<Traffic> traffic;
    Ref<Pedestrians> pedestrians;

    void enableLevelObjects();
    void LevelObjectiveCompleted();
    void EnemyDied(SceneObject* enemy);
    void HeroDied();
    void playerHit();

    // Mode switches: walking, flying, driving.
    void FlyControls();
    void enableVehicleControls();
    void disableVehicleControls();
    void enableMotionBlur();
    void disableMotionBlur();

    // The objects of a level of the level table; empty for any other number.
    const std::vector<Ref<SceneObject>>& levelObjects(int level) const;

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void PlayerAttributes();
    void LevelCompletedOrNot(int level);
    void trackOnMinimap(SceneObject* target);
    void trafficAndWalkersAround(SceneObject* target);
    void setMotionBlur(bool on);
};

}  // namespace gc

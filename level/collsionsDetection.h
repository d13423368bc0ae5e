#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// The walking hero's contact triggers: objectives collected, markers hidden, the
// combat tutorial opened once, and the vehicle beside the hero offered for driving.
class collsionsDetection : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> DriveVehicleButton;
    std::string objectiveparticle = "objectiveparticle";
    std::string laptop = "laptop";
    std::string bomb = "bomb";
    std::string CombatTutorial = "CombatTutorial";
    std::string visit = "visit";
    Ref<SceneObject> VehicleCamera;
    bool isRidingBike = false;
    std::string Car = "Car";
    std::string Motorbike = "Motorbike";
    Ref<SceneObject> CombatTutorialPanel;

  protected:
    void onEnable() override;
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;

  private:
    void withdrawOffer();
    void collectObjective(SceneObject& objective);
    void openCombatTutorialOnce(SceneObject& spot);
    void offerVehicle(SceneObject& vehicle);
    void followWithVehicleCamera(SceneObject* vehicle);
    Sequence disableAfterTime(Ref<SceneObject> objective);
};

}  // namespace gc

#pragma once

#include <string>

#include "level/LevelTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;

// Writes what a level asks, from the level table, onto its button in the level selection, so
// the menu can never promise another goal than the level keeps.
class LevelGoalCaption : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    int level = 0;
    Ref<TextLabel> goal;
    Ref<TextLabel> countdown;  // empty text on a level without one

    // "Defeat 4 enemies", "10 checkpoints", "Visit the place".
    static std::string goalText(const LevelRow& row);
    // "in 01 : 50", or empty.
    static std::string countdownText(const LevelRow& row);

  protected:
    void onFirstFrame() override;
};

}  // namespace gc

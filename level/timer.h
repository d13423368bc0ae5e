#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;
class uiManager;

// The countdown of the timed levels; at zero the level is lost.
class timer : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<TextLabel> timerLabel;
    float minutes = 0;
    float seconds = 0;
    static inline bool gameOver = false;
    static inline bool enableTime = false;
    Ref<uiManager> ui_script;
    int selectedLevel = 0;

    void SetTimer();
    // "01 : 50": each part rounded half away from zero, at least two digits.
    static std::string format(float minutes, float seconds);

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace gc

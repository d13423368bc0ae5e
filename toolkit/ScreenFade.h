#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// A screen-wide image that covers the view and clears again over `seconds`: how a jump of the
// view (the hero put back after a fall) reads as one, not as a glitch. The object stays hidden
// between fades, so it costs nothing then.
class ScreenFade : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float seconds = 0.6f;  // of scaled time, from covered to clear

    // Covers the screen now and starts to clear it; again from covered if it was clearing.
    void FadeIn();

  protected:
    void onFrame() override;

  private:
    void show(float coverage);

    float elapsed_ = 0;
};

}  // namespace gc

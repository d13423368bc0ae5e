#pragma once

#include "platform/adsdk/AdsSdk.h"
#include "platform/adsdk/CloseControl.h"
#include "platform/core/Engine.h"

namespace gc {

// Hands the SDK's events to the game where the frame gathers its input, and lets a finger
// close a full-screen ad that covers the screen.
class AdsSdkStage : public FrameStage {
  public:
    void handleInput() override {
        AdsSdk::pump();
        const InputState& input = InputState::current();
        close_.handle(input.touches(), input.screenSize());
    }

  private:
    CloseControl close_;
};

}  // namespace gc

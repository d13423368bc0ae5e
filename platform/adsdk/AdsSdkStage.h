#pragma once

#include "platform/adsdk/AdsSdk.h"
#include "platform/core/Engine.h"

namespace gc {

// Hands the SDK's events to the game where the frame gathers its input.
class AdsSdkStage : public FrameStage {
  public:
    void handleInput() override { AdsSdk::pump(); }
};

}  // namespace gc

/*
 * Advances the game clock by one frame, scaled and real time side by side, or puts it back to its
 * start.
 */
#include "platform/core/Time.h"

namespace gc {

void Time::beginFrame(float realSeconds) {
    realFrameTime_ = realSeconds;
    frameTime_ = realSeconds * timeScale_;
    time_ += frameTime_;
    realTime_ += realSeconds;
    ++frameCount_;
}

void Time::reset() {
    time_ = realTime_ = 0;
    frameTime_ = realFrameTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace gc

#pragma once

#include <cstdint>

namespace gc {

// Process-wide game clock. The engine advances it once a frame; the time scale
// survives scene loads, as everything that pauses the game relies on.
class Time {
  public:
    static double time() { return time_; }           // scaled seconds since start
    static float frameTime() { return frameTime_; }  // scaled seconds of this frame
    static float realFrameTime() { return realFrameTime_; }
    static double realTime() { return realTime_; }  // unscaled seconds since start
    static std::uint64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static constexpr float kPhysicsStep = 0.02f;

    static void beginFrame(float realSeconds);
    static void reset();  // a fresh process, for tests and the driver

  private:
    static inline double time_ = 0;
    static inline double realTime_ = 0;
    static inline float frameTime_ = 0;
    static inline float realFrameTime_ = 0;
    static inline float timeScale_ = 1;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace gc

#pragma once

#include <cstdint>
#include <random>

namespace gc {

// The one source of the game's random draws, so that a run with the same seed plays the same.
class Random {
  public:
    static void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [low, high], both included; low when high < low.
    static int range(int low, int high);
    // Uniform in [0, 1).
    static double fraction();

  private:
    static inline std::mt19937_64 engine_{0};
};

}  // namespace gc

#pragma once

namespace gc {

enum class NetworkState { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// Whether the device has a network to reach, as the system sees it. Nothing is sent: a local
// network without a route beyond it counts as reachable.
class Reachability {
  public:
    static NetworkState state();
    // A fixed answer in place of the system's (a run without a window, tests); cleared by
    // useSystem().
    static void pretend(NetworkState state);
    static void useSystem() { pretending_ = false; }

  private:
    static NetworkState systemState();
    static inline bool pretending_ = false;
    static inline NetworkState pretended_ = NetworkState::NotReachable;
};

}  // namespace gc

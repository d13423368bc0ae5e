#pragma once

namespace gc {

// The game asking to end. The window's loop ends at the end of the frame; a run without a
// window notes it in the debug log and plays its script on.
class AppQuit {
  public:
    static void request();
    static bool requested() { return requested_; }
    static void reset() { requested_ = false; }

  private:
    static inline bool requested_ = false;
};

}  // namespace gc

#pragma once

#include <cstdint>
#include <filesystem>

namespace gc {

// The data folder in the browser: emscripten's in-memory files, copied to the browser's
// IndexedDB after every change, so stored settings outlive a reload and a closed tab. One tab
// at a time saves: it holds a lock for as long as it lives, and a second tab reads what was
// saved but keeps its own changes to itself, and says so.
class BrowserStorage {
  public:
    enum class State { Opening, Saving, NotSaving };

    // Mounts `folder`, fills it from IndexedDB and asks for the tab's lock; state() tells when
    // both have answered.
    static void open(const std::filesystem::path& folder);
    static State state();

    // Once a frame: starts a copy to IndexedDB when a file in the folder changed since the
    // last one, and again after a copy failed (logged once until one succeeds).
    static void keep();

  private:
    static inline std::filesystem::path folder_;
    static inline std::uintmax_t copied_ = 0;  // what the folder looked like at the last copy
    static inline bool failing_ = false;
    static inline double retryAt_ = 0;  // ms of the page's clock
};

}  // namespace gc

#pragma once

#include <mutex>

namespace gc {

// SDL keeps process-wide state (its hints, its error text) without a lock of its own. While the
// game starts, the sounds of the scene being loaded play from the loading thread as the window
// opens on the main one, so both hold this around their SDL calls.
std::mutex& sdlLock();

}  // namespace gc

/*
 * Hands every caller one mutex, built at the first call.
 */
#include "platform/window/SdlLock.h"

namespace gc {

std::mutex& sdlLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace gc

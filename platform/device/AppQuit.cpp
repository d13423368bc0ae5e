/*
 * Logs a quit request and raises a flag for polling.
 */
#include "platform/device/AppQuit.h"

#include "platform/device/DebugLog.h"

namespace gc {

void AppQuit::request() {
    DebugLog::write("quit");
    requested_ = true;
}

}  // namespace gc

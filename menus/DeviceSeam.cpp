#include "menus/DeviceSeam.h"

#include <string>

#include "platform/device/DebugLog.h"

namespace gc {

// Until the device links and quitting are in the platform, the menus' requests are only
// recorded, so that scripts can see them.
void openLink(std::string_view url) {
    DebugLog::write("open link: " + std::string(url));
}

void quitApp() {
    DebugLog::write("quit");
}

}  // namespace gc

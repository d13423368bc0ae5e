/*
 * Forwards link opening and quitting to the platform layer, so callers include neither platform
 * header.
 */
#include "menus/DeviceSeam.h"

#include "platform/device/AppQuit.h"
#include "platform/device/LinkOpener.h"

namespace gc {

void openLink(std::string_view url) {
    LinkOpener::open(url);
}

void quitApp() {
    AppQuit::request();
}

}  // namespace gc

#include "platform/device/LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/device/DebugLog.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace gc {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

#ifndef __EMSCRIPTEN__
// Openers that have finished are collected, so none lingers as a zombie.
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinished() {
    std::erase_if(running(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
#endif

}  // namespace

bool LinkOpener::allowed(std::string_view url) {
    if (!startsWith(url, "https://") && !startsWith(url, "market://"))
        return false;
    // Spaces and control characters have no place in a link and could confuse the opener.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return url.size() > std::string_view("https://").size();
}

bool LinkOpener::open(std::string_view url) {
    if (!allowed(url)) {
        DebugLog::write("link refused (only https and market links open): " + std::string(url));
        return false;
    }
    DebugLog::write("open link: " + std::string(url));
    return !system_ || launch(std::string(url));
}

#ifdef __EMSCRIPTEN__
// clang-format off
// In the browser a link opens in a tab of its own, with no hold on the game's page.
EM_JS(void, openInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

bool LinkOpener::launch(const std::string& url) {
    openInNewTab(url.c_str());
    return true;
}
#else
bool LinkOpener::launch(const std::string& url) {
    reapFinished();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        DebugLog::write("link not opened: cannot start xdg-open: " +
                        std::string(std::strerror(error)));
        return false;
    }
    running().push_back(pid);
    return true;
}
#endif

}  // namespace gc

#include "platform/device/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/device/DebugLog.h"

extern char** environ;

namespace gc {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Openers that have finished are collected, so none lingers as a zombie.
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinished() {
    std::erase_if(running(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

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

}  // namespace gc

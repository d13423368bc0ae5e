#include "platform/device/ProgramLocation.h"

#include <system_error>

namespace gc {

std::filesystem::path ProgramLocation::folder() {
#ifdef __EMSCRIPTEN__
    // The page's files are laid out as an install: the content under /share.
    return "/bin";
#endif
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

std::filesystem::path ProgramLocation::content() {
    return folder().parent_path() / "share" / "grapple-city" / "content";
}

}  // namespace gc

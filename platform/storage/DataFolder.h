#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Checked.h"

namespace gc {

// The folder the game keeps its data in between runs.
class DataFolder {
  public:
    static constexpr std::string_view appName = "grapple-city";

    // The override when given, else $XDG_DATA_HOME/grapple-city, else
    // $HOME/.local/share/grapple-city; created if missing. An empty or relative XDG_DATA_HOME
    // is ignored, as the XDG rules say. The folder is absolute; a failure is one line fit to
    // show the player.
    static Checked<std::filesystem::path> resolve(
        const std::optional<std::filesystem::path>& override);

    // The same, reading the environment through `getEnv` (nullopt: not set).
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    static Checked<std::filesystem::path> resolve(
        const std::optional<std::filesystem::path>& override, const EnvLookup& getEnv);

    // The folder of this run, set by the app once resolved; empty before.
    static const std::filesystem::path& current() { return current_; }
    static void setCurrent(std::filesystem::path folder) { current_ = std::move(folder); }

    // The file of this name inside the folder of this run. Names come from outside, so one
    // that could reach elsewhere is refused: an empty one, an absolute one, one with an empty,
    // "." or ".." part, a backslash or colon (separators elsewhere) or a NUL byte; so is every
    // name before the folder is set. Forward slashes name sub-folders.
    static Checked<std::filesystem::path> fileNamed(std::string_view name);

  private:
    static inline std::filesystem::path current_;
};

}  // namespace gc

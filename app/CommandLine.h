#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/StoredSettings.h"

namespace gc {

// Paced: as a real network's frequency cap, an interstitial at most every few minutes of play.
enum class AdsFill { Fill, NoFill, Paced };

// The shortest frame: below it, a few seconds of play would take billions of frames.
constexpr double kMinDt = 1e-6;

// What the command line asked for; see docs/driver.md.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dataDir;  // empty: the user's data folder
    std::optional<std::filesystem::path> content;  // empty: the shipped content folder
    std::string scene = "menu";
    int level = 0;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    // Without --ads: paced for a player in the window, fill for a script or headless run.
    AdsFill ads = AdsFill::Fill;
    std::optional<std::string> script;  // "-": standard input
    std::optional<std::filesystem::path> log;
    std::optional<std::filesystem::path> screenshot;  // the window's, after `frames`
    std::int64_t frames = 0;                          // the window's: stop after; 0 never
    int windowWidth = 1280, windowHeight = 720;       // the window's size at start
    // Not on the command line: tests that hold the settings' lock shorten it.
    std::chrono::milliseconds settingsLockWait = StoredSettings::kLockWait;
};

struct CommandLine {
    Options options;
    std::string error;  // one line; set when the command line can't be used
};

// `args` without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string usageText();

// The content shipped beside the program, installed or in its build tree.
std::filesystem::path defaultContentDir();

// The --version text.
std::string versionText();

}  // namespace gc

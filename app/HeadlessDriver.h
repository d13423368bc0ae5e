#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace gc {

// Runs the game without a window, driven by the script of `options`, and returns the exit
// status: 0 the script ran to its end, 1 an expect failed, 2 a bad script line, scene or
// setup. `in` is read for --script -; print goes to `out`, errors and the debug log to `err`.
int runHeadless(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

// Reads and checks the script of `options` (none: an empty script). False with `error` set to
// the one line to show.
bool prepareScript(const Options& options, std::istream& in, ParsedScript* script,
                   std::string* error);

// What a window adds to a script's frames; the headless driver leaves them all empty.
struct ScriptFrameHooks {
    // Before the script's input goes in: the window records its screen and events.
    std::function<void(InputState&)> beforeFrame;
    // After the frame ran; a status ends the script with it.
    std::function<std::optional<int>()> afterFrame;
    // The script's screenshot command; false with the reason when the file can't be had.
    std::function<bool(const std::filesystem::path&, std::string*)> screenshot;
};

class ScriptRunner;

// A checked script played on a started game a frame at a time, for a loop that is not the
// script's own (the browser's).
class ScriptPlayer {
  public:
    ScriptPlayer(Engine& engine, ParsedScript script, float dt, std::ostream& out,
                 std::ostream& err, ScriptFrameHooks hooks = {});
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Runs the commands up to and including the next frame; once the script has ended, its
    // exit status (runHeadless's).
    std::optional<int> advance();

  private:
    std::unique_ptr<ScriptRunner> runner_;
};

// Plays a checked script on a started game to its end; the exit status is runHeadless's.
int runScript(Engine& engine, const ParsedScript& script, float dt, std::ostream& out,
              std::ostream& err, const ScriptFrameHooks& hooks = {});

}  // namespace gc

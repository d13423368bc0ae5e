#include "app/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "app/HeadlessDriver.h"
#include "app/WindowStart.h"
#include "platform/adsdk/AdsSdk.h"
#include "platform/device/AppQuit.h"
#include "platform/device/DebugLog.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/Reachability.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/window/SdlAudioOutput.h"
#include "platform/window/Window.h"
#include "toolkit/Inpute.h"

namespace gc {

namespace {

using Clock = std::chrono::steady_clock;

// A stall (a dragged window, a debugger) slows the game down rather than making it jump.
constexpr float kLongestFrame = 0.1f;

// What every drawn frame does around the game's own step, whether a script or a player drives it.
class WindowFrames {
  public:
    WindowFrames(Window& window, Renderer& renderer, const GameSession& session,
                 const Options& options)
        : window_(window),
          renderer_(renderer),
          session_(session),
          options_(options),
          measured_(InputState::current().screenSize()) {}

    // Before the frame's own input: the screen's size and the window's events.
    void takeEvents(InputState& input) {
        window_.pollEvents(input);
        // The gesture recogniser measures the screen once; a new size needs a new measure.
        if (input.screenSize() != measured_) {
            measured_ = input.screenSize();
            Inpute::Initialize();
        }
    }

    // After the frame ran and drew: the screenshots asked for, then the frame on screen. A
    // status ends the game: the last of --frames, the window closed, or (unless a script plays,
    // which keeps it as headless) the exit button. Escape is the game's: it pauses and goes back.
    std::optional<int> show(bool scripted) {
        ++frame_;
        const InputState& input = InputState::current();
        // Read back before presenting: afterwards the back buffer's content is undefined.
        if (input.keyWentDown(Key::F12))
            saveToDataFolder();
        // A script's F11 as well as a player's; the new size is drawn from the next frame.
        if (input.keyWentDown(Key::F11))
            window_.toggleFullscreen();
        if (frame_ == options_.frames)
            return options_.screenshot ? saveAsked() : 0;
        if (input.quitRequested() || (!scripted && AppQuit::requested()))
            return 0;
        window_.present();
        return std::nullopt;
    }

    // The script's screenshot: the game as it stands, drawn again since the last frame is
    // already on screen.
    bool save(const std::filesystem::path& file, std::string* why) {
        const glm::ivec2 size = window_.drawableSize();
        renderer_.drawFrame(*session_.engine, size);
        const Checked<> saved = saveScreenshot(file, size);
        if (!saved)
            *why = saved.error();
        return saved.ok();
    }

  private:
    void saveToDataFolder() {
        const auto file = screenshotPath(session_.dataFolder, std::time(nullptr));
        const Checked<> saved = saveScreenshot(file, window_.drawableSize());
        if (saved)
            DebugLog::write("screenshot saved to " + file.string());
        else
            DebugLog::write("screenshot not saved: " + saved.error());
    }

    int saveAsked() {
        const Checked<> saved = saveScreenshot(*options_.screenshot, window_.drawableSize());
        if (saved)
            return 0;
        std::cerr << "grapple-city: screenshot not saved: " << saved.error() << '\n';
        return 2;
    }

    Window& window_;
    Renderer& renderer_;
    const GameSession& session_;
    const Options& options_;
    glm::vec2 measured_;
    long frame_ = 0;
};

// A player's game: each frame steps by the real time since the last.
int playLive(Engine& engine, WindowFrames& frames, const Window& window) {
    InputState& input = InputState::current();
    Clock::time_point last = Clock::now();
    for (;;) {
        input.beginFrame();
        frames.takeEvents(input);
        const Clock::time_point now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(std::clamp(seconds, 0.0f, kLongestFrame));
        const std::string loadError = engine.takeLoadError();
        if (!loadError.empty()) {
            std::cerr << "scene " << loadError << '\n';
            return 2;
        }
        if (const std::optional<int> status = frames.show(false))
            return *status;
        // Without vsync, keep to about 60 frames a second instead of spinning.
        if (!window.vsync())
            std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
    }
}

// A script's game: the headless driver's frames, drawn and shown as fast as they are drawn.
int playScript(Engine& engine, WindowFrames& frames, const ParsedScript& script,
               const Options& options) {
    ScriptFrameHooks hooks;
    hooks.beforeFrame = [&](InputState& input) { frames.takeEvents(input); };
    hooks.afterFrame = [&] { return frames.show(true); };
    hooks.screenshot = [&](const std::filesystem::path& file, std::string* why) {
        return frames.save(file, why);
    };
    return runScript(engine, script, static_cast<float>(options.dt), std::cout, std::cerr, hooks);
}

int play(const Options& options) {
    std::string error;
    if (!openGameLog(options, std::cerr, &error)) {
        std::cerr << error << '\n';
        return 2;
    }
    ParsedScript script;
    if (options.script && !prepareScript(options, std::cin, &script, &error)) {
        std::cerr << error << '\n';
        return 2;
    }
    SdlAudioOutput audio(options.content.value_or(defaultContentDir()));
    AudioOutput::install(&audio);

    // Declared after the audio so the engine, whose sources still talk to it, goes first.
    GameSession session;
    // A script runs as headless: the network always there and no browser opened for links.
    if (options.script)
        Reachability::pretend(NetworkState::ViaLocalAreaNetwork);
    const WindowGame game = startInWindow(options, session, &error);
    if (!game.window) {
        std::cerr << error << '\n';
        return 2;
    }
    Window& window = *game.window;
    Renderer& renderer = *game.renderer;
    Engine& engine = *session.engine;
    if (!options.script) {
        LinkOpener::useSystemOpener(true);
        Reachability::useSystem();
        window.setScreenCovered([] { return AdsSdk::covering(); });
    }
    engine.setAfterSequences([&] { renderer.drawFrame(engine, window.drawableSize()); });

    WindowFrames frames(window, renderer, session, options);
    return options.script ? playScript(engine, frames, script, options)
                          : playLive(engine, frames, window);
}

}  // namespace

int runDesktop(const Options& options) {
    try {
        return play(options);
    } catch (const std::exception& e) {
        std::cerr << "grapple-city: the game failed: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace gc

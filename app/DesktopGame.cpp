#include "app/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "app/GameSetup.h"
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

// GC_SCREENSHOT_AFTER_FRAMES=N: save a screenshot after frame N and quit; 0 when unset.
long screenshotAfterFrames() {
    const char* value = std::getenv("GC_SCREENSHOT_AFTER_FRAMES");
    if (!value)
        return 0;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return end != value && *end == '\0' && n > 0 ? n : 0;
}

void screenshot(const GameSession& session, const Window& window) {
    const auto file = screenshotPath(session.dataFolder, std::time(nullptr));
    std::string why;
    if (saveScreenshot(file, window.drawableSize(), &why))
        DebugLog::write("screenshot saved to " + file.string());
    else
        DebugLog::write("screenshot not saved: " + why);
}

int play(const Options& options) {
    std::string error;
    if (!openGameLog(options, std::cerr, &error)) {
        std::cerr << error << '\n';
        return 2;
    }
    const std::unique_ptr<Window> window = Window::open(WindowSettings{}, &error);
    if (!window) {
        std::cerr << "grapple-city: " << error << '\n';
        return 2;
    }
    const std::unique_ptr<Renderer> renderer = Renderer::create(RendererSettings{}, &error);
    if (!renderer) {
        std::cerr << "grapple-city: " << error << '\n';
        return 2;
    }
    SdlAudioOutput audio(options.content.value_or(defaultContentDir()));
    AudioOutput::install(&audio);

    // Declared last so the engine, whose sources still talk to the audio, goes first.
    GameSession session;
    if (!startGame(options, session, &error)) {
        std::cerr << error << '\n';
        return 2;
    }
    Engine& engine = *session.engine;
    LinkOpener::useSystemOpener(true);
    Reachability::useSystem();
    engine.setAfterSequences([&] { renderer->drawFrame(engine, window->drawableSize()); });

    const long shotAfter = screenshotAfterFrames();
    InputState& input = InputState::current();
    Clock::time_point last = Clock::now();
    glm::vec2 measured = input.screenSize();
    for (long frame = 1;; ++frame) {
        input.beginFrame();
        window->pollEvents(input);
        // The gesture recogniser measures the screen once; a new size needs a new measure.
        if (input.screenSize() != measured) {
            measured = input.screenSize();
            Inpute::Initialize();
        }
        if (input.quitRequested() || input.keyWentDown(Key::Escape) || AppQuit::requested())
            return 0;

        const Clock::time_point now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.frame(std::clamp(seconds, 0.0f, kLongestFrame));
        const std::string loadError = engine.takeLoadError();
        if (!loadError.empty()) {
            std::cerr << "scene " << loadError << '\n';
            return 2;
        }

        // Read back before presenting: afterwards the back buffer's content is undefined.
        if (input.keyWentDown(Key::F12) || frame == shotAfter)
            screenshot(session, *window);
        if (frame == shotAfter)
            return 0;
        window->present();
        // Without vsync, keep to about 60 frames a second instead of spinning.
        if (!window->vsync())
            std::this_thread::sleep_until(now + std::chrono::milliseconds(16));
    }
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

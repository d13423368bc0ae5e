#include "app/WindowStart.h"

#include <future>

namespace gc {

WindowGame startInWindow(const Options& options, GameSession& session, std::string* error) {
    Window::prepareProcess();
    // The game's set-up touches neither the window nor OpenGL; what both sides use (the log,
    // the audio) is safe across threads. The future's end joins the thread even on a throw.
    std::string startError;
    std::future<bool> started =
        std::async(std::launch::async, [&] { return startGame(options, session, &startError); });
    WindowGame game;
    std::string windowError;
    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    if (Checked<std::unique_ptr<Window>> window = Window::open(settings)) {
        game.window = std::move(window).take();
        if (Checked<std::unique_ptr<Renderer>> renderer = Renderer::create(RendererSettings{}))
            game.renderer = std::move(renderer).take();
        else
            windowError = renderer.error();
    } else {
        windowError = window.error();
    }
    const bool gameStarted = started.get();
    Window::releaseProcess();
    if (!gameStarted) {
        *error = startError;
        return {};
    }
    if (!game.renderer) {
        *error = "grapple-city: " + windowError;
        return {};
    }
    return game;
}

}  // namespace gc

#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/device/DebugLog.h"
#include "platform/window/SdlInput.h"
#include "platform/window/SdlLock.h"

namespace gc {

namespace {
bool composeFileOurs = false;
}

void Window::prepareProcess() {
    // The game reads no typed text, so it needs no compose sequences; without this the X
    // input method parses the locale's whole compose table (half a megabyte, twice) while the
    // window opens. A player's own setting stands.
    composeFileOurs = !std::getenv("XCOMPOSEFILE");
    if (composeFileOurs)
        setenv("XCOMPOSEFILE", "/dev/null", 1);
}

void Window::releaseProcess() {
    // Programs the game starts (the browser for a link) keep the player's compose keys.
    if (std::exchange(composeFileOurs, false))
        unsetenv("XCOMPOSEFILE");
}

Checked<std::unique_ptr<Window>> Window::open(const WindowSettings& settings) {
    using Opened = Checked<std::unique_ptr<Window>>;
    const std::lock_guard lock(sdlLock());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Opened::failure(std::string("cannot start the video: ") + SDL_GetError());
    }
#ifdef __EMSCRIPTEN__
    // WebGL2. A phone's screen has two or three pixels to each of the page's, and filling them
    // all halves the frame rate of software WebGL and of a phone's own GPU alike; the page's
    // pixels, scaled up by the browser, keep the game at full speed.
    constexpr int kGlMinor = 0, kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
    constexpr const char* kGlName = "a WebGL2";
    constexpr Uint32 kDensity = 0;
#else
    constexpr int kGlMinor = 3, kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
    constexpr const char* kGlName = "an OpenGL 3.3 core";
    constexpr Uint32 kDensity = SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | kDensity);
    if (!window) {
        const std::string why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Opened::failure(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        const std::string why =
            std::string("cannot get ") + kGlName + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Opened::failure(why);
    }
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync)
        DebugLog::write(std::string("no vsync: ") + SDL_GetError());
    return Opened::success(std::unique_ptr<Window>(new Window(window, context, vsync)));
}

Window::~Window() {
    for (SDL_GameController* pad : controllers_)
        SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pollEvents(InputState& input) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const glm::ivec2 drawable = drawableSize();
    const glm::vec2 scale = windowW > 0 && windowH > 0
                                ? glm::vec2(drawable) / glm::vec2(windowW, windowH)
                                : glm::vec2(1.0f);
    // Virtual and offscreen displays may not know their density: keep the last one then.
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0 ||
        !(dpi > 0))
        dpi = input.dpi();
    input.setScreen(glm::vec2(drawable), dpi);
    events_.takeCover(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        openOrCloseController(event);
        events_.record(event, scale, input);
    }
}

void Window::openOrCloseController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            const char* name = SDL_GameControllerName(pad);
            DebugLog::write(std::string("game controller: ") + (name ? name : "unnamed"));
            controllers_.push_back(pad);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto gone = std::find_if(controllers_.begin(), controllers_.end(), [&](auto* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) ==
                   event.cdevice.which;
        });
        if (gone != controllers_.end()) {
            SDL_GameControllerClose(*gone);
            controllers_.erase(gone);
        }
    }
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // Looking for controllers takes a few milliseconds that the first frame needn't wait for;
    // those already plugged in arrive as added at the next events.
    if (!controllersStarted_) {
        controllersStarted_ = true;
        // Without controllers the game plays on: they only add a way in.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            DebugLog::write(std::string("no game controllers: ") + SDL_GetError());
    }
}

void Window::toggleFullscreen() {
    const bool leaving = fullscreen();
    if (!leaving) {
        SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        // Without a window manager the fullscreen request moves nothing on the X server, yet
        // SDL reports the screen's size from then on and the picture would fill only the old
        // window's corner of it. So the window covers the screen itself first; a window manager
        // then takes it the rest of the way.
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        DebugLog::write(std::string("no fullscreen: ") + SDL_GetError());
        return;
    }
    // Without a window manager nothing gives the window its old place back.
    if (leaving) {
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
    }
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

}  // namespace gc

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Checked.h"
#include "platform/input/InputState.h"
#include "platform/window/SdlInput.h"

struct SDL_Window;
struct _SDL_GameController;

namespace gc {

struct WindowSettings {
    std::string title = "Grapple City";
    int width = 1280;
    int height = 720;
};

// The desktop's resizable window with an OpenGL 3.3 core context, current on this thread, and
// the game controllers plugged in while it is open. One exists at a time; it owns SDL's video
// and controllers for its lifetime.
class Window {
  public:
    // Before any other thread starts: settles what the window's libraries read from the
    // environment.
    static void prepareProcess();
    // Once the window is open and the game's other threads are done: gives back what
    // prepareProcess changed.
    static void releaseProcess();
    // Fails when no window or context can be had.
    static Checked<std::unique_ptr<Window>> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Records the screen and every waiting event into `input`, and opens or closes controllers
    // as they come and go; call once a frame after input.beginFrame().
    void pollEvents(InputState& input);
    // Shows the frame drawn; after the first, the controllers are looked for.
    void present();
    // See SdlInput::screenCovered.
    void setScreenCovered(std::function<bool()> covered) {
        events_.screenCovered = std::move(covered);
    }
    // Between the window and the whole screen at the desktop's own resolution, so nothing
    // changes mode and the drawable size just follows.
    void toggleFullscreen();
    bool fullscreen() const;

    // The size drawn into, in pixels; larger than the window's size on high-density screens.
    glm::ivec2 drawableSize() const;
    // Whether present() waits for the screen; without it the caller paces its frames.
    bool vsync() const { return vsync_; }

  private:
    Window(SDL_Window* window, void* context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}

    void openOrCloseController(const SDL_Event& event);

    SDL_Window* window_;
    void* context_;
    bool vsync_;
    SdlInput events_;
    glm::ivec2 windowedSize_{0}, windowedPlace_{0};  // before going fullscreen
    std::vector<_SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
};

}  // namespace gc

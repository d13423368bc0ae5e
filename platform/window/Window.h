#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

struct SDL_Window;

namespace gc {

struct WindowSettings {
    std::string title = "Grapple City";
    int width = 1280;
    int height = 720;
};

// The desktop's resizable window with an OpenGL 3.3 core context, current on this thread.
// One exists at a time; it owns SDL's video for its lifetime.
class Window {
  public:
    // nullptr with `error` set when no window or context can be had.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Records the screen and every waiting event into `input`; call once a frame after
    // input.beginFrame().
    void pollEvents(InputState& input);
    void present();

    // The size drawn into, in pixels; larger than the window's size on high-density screens.
    glm::ivec2 drawableSize() const;
    // Whether present() waits for the screen; without it the caller paces its frames.
    bool vsync() const { return vsync_; }

  private:
    Window(SDL_Window* window, void* context, bool vsync)
        : window_(window), context_(context), vsync_(vsync) {}

    SDL_Window* window_;
    void* context_;
    bool vsync_;
};

}  // namespace gc

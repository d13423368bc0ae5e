#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace gc {

// The window, what draws in it, and the game started for it.
struct WindowGame {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// Starts the game (startGame) on a second thread while the window and its OpenGL driver come
// up on this one, the slowest part of the start. Without a window, with `error` set to the
// one line to show, when either fails. The loading has ended by the time this returns, so the
// session may go.
WindowGame startInWindow(const Options& options, GameSession& session, std::string* error);

}  // namespace gc

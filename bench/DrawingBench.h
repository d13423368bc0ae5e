#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace gc::bench {

// What a bench that draws needs: a window under whatever display runs it, and the renderer.
struct Drawing {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// Skips the bench, with the reason, where either cannot be had.
inline std::optional<Drawing> openDrawing(benchmark::State& state) {
    auto opened = Window::open(WindowSettings{});
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return std::nullopt;
    }
    auto created = Renderer::create(RendererSettings{});
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return std::nullopt;
    }
    return Drawing{std::move(opened).take(), std::move(created).take()};
}

}  // namespace gc::bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "toolkit/ColorButton.h"

namespace {

using namespace gc;

// Points a player taps: the corners, the middle, and a grid across the screen.
std::vector<glm::vec2> tapPoints() {
    std::vector<glm::vec2> points;
    for (float x = 40; x < 1280; x += 160)
        for (float y = 40; y < 720; y += 160)
            points.push_back({x, y});
    return points;
}

UiRect& rect(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
             glm::vec2 size) {
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// A menu's worth of UI: ten full-screen panels (one shown), each with a title and a grid of
// twelve captioned buttons, and a dialog of its own.
void buildMenu(Engine& engine) {
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int p = 0; p < 10; ++p) {
        SceneObject& panel = canvas.createChild("Panel" + std::to_string(p));
        panel.setActive(p == 0);
        rect(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        panel.addComponent<UiImage>();
        SceneObject& title = panel.createChild("Title");
        rect(title, {0, 1}, {1, 1}, {0, -50}, {0, 80});
        title.addComponent<TextLabel>().text = "Panel";
        for (int b = 0; b < 12; ++b) {
            SceneObject& button = panel.createChild("Button" + std::to_string(b));
            rect(button, {0.5f, 0.5f}, {0.5f, 0.5f},
                 {-450.0f + 300.0f * static_cast<float>(b % 4), 150.0f - 150.0f * (b / 4)},
                 {240, 100});
            button.addComponent<UiImage>();
            button.addComponent<ColorButton>();
            SceneObject& caption = button.createChild("Caption");
            rect(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            caption.addComponent<TextLabel>().text = "Button";
        }
        SceneObject& dialog = panel.createChild("Dialog");
        dialog.setActive(false);
        rect(dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        dialog.addComponent<UiImage>();
    }
}

// Canvases join the UI as they open: `ui` is there before the scene.
void run(benchmark::State& state, Engine& engine, UiSystem& ui, bool change) {
    if (ui.canvases().empty()) {
        state.SkipWithError("no canvas in the scene");
        return;
    }
    const std::vector<glm::vec2> points = tapPoints();
    UiRect* moving = nullptr;
    engine.forEachObject([&](SceneObject& o) {
        moving = o.getComponent<UiRect>();
        return moving == nullptr;
    });
    ui.layOut();
    float wobble = 0;
    for (auto _ : state) {
        if (change && moving)
            moving->sizeDelta.x = (wobble = 1 - wobble);  // the outermost rectangle moves
        ui.layOut();
        for (glm::vec2 p : points)
            benchmark::DoNotOptimize(ui.events().targetAt(p));
    }
    state.counters["hit_tests"] = static_cast<double>(points.size());
}

// The shipped menu scene as it stands.
void BM_UiPassOverMenuScene(benchmark::State& state) {
    describeAllComponents();
    Time::reset();
    InputState::current().reset();
    SceneLoader loader(GC_CONTENT_DIR);
    Engine engine;
    UiSystem ui(engine);
    engine.openScene(loader.loadScene("menu"));
    run(state, engine, ui, state.range(0) != 0);
}
BENCHMARK(BM_UiPassOverMenuScene)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// A menu-sized UI built here, for as long as the shipped scene holds less.
void BM_UiPassOverMenuSizedUi(benchmark::State& state) {
    Time::reset();
    InputState::current().reset();
    Engine engine;
    UiSystem ui(engine);
    buildMenu(engine);
    run(state, engine, ui, state.range(0) != 0);
}
BENCHMARK(BM_UiPassOverMenuSizedUi)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

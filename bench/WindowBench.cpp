#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "tests/app/GameProcess.h"

// The game in its window, under whatever display runs it; run-window-bench.sh gives it Xvfb
// and Mesa's software OpenGL at 1280 x 720. Each iteration is one frame, finished on the GPU.

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kDataDir =
    std::filesystem::temp_directory_path() / "grapple-city-window-bench";

void frameTimes(benchmark::State& state, const char* scene, int level) {
    const auto window = gc::Window::open(gc::WindowSettings{});
    if (!window) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    const auto renderer = gc::Renderer::create(gc::RendererSettings{});
    if (!renderer) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    gc::Options options;
    options.scene = scene;
    options.level = level;
    options.content = GC_CONTENT_DIR;
    options.dataDir = kDataDir;
    gc::GameSession session;
    std::string error;
    if (!gc::startGame(options, session, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gc::Engine& engine = *session.engine;
    engine.setAfterSequences(
        [&] { renderer.value()->drawFrame(engine, window.value()->drawableSize()); });
    gc::InputState& input = gc::InputState::current();
    auto frame = [&] {
        input.beginFrame();
        window.value()->pollEvents(input);
        engine.frame(1.0f / 60.0f);
        glFinish();
        window.value()->present();
    };
    // The level's start-up (its intro, the loading of its parts) is not what a player sits in.
    for (int i = 0; i < 120; ++i)
        frame();
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK_CAPTURE(frameTimes, menu, "menu", 0)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Each level's first view, where it opens behind its objectives dialog.
const bool kLevelViews = [] {
    for (int level = 1; level <= 10; ++level)
        benchmark::RegisterBenchmark(("frameTimes/level" + std::to_string(level)).c_str(),
                                     frameTimes, "main", level)
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// The whole game as a player starts it, in a process of its own; returns its exit status.
int runGame(std::vector<std::string> args) {
    std::vector<std::string> all = {GC_GAME, "--content", GC_CONTENT_DIR, "--data-dir",
                                    kDataDir.string()};
    all.insert(all.end(), args.begin(), args.end());
    return gc::test::runProgram(all);
}

// From the start of the process to the first menu frame drawn and shown (the process ends
// right after it, which this counts too).
void startToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (runGame({"--frames", "1"}) != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(startToFirstMenuFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most memory the game holds: ten seconds of level 10, the city's biggest, in the window.
void peakMemory(benchmark::State& state) {
    for (auto _ : state)
        if (runGame({"--scene", "main", "--level", "10", "--frames", "600"}) != 0) {
            state.SkipWithError("the game did not run level 10");
            return;
        }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(peakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

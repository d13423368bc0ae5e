#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/HeadlessDriver.h"
#include "bench/DrawingBench.h"
#include "bench/ProcessCpuTime.h"
#include "platform/character/EnemyBehaviour.h"
#include "platform/character/HealthComponent.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/window/Window.h"
#include "tests/app/GameProcess.h"

// The game in its window, under whatever display runs it; run-window-bench.sh gives it Xvfb
// and Mesa's software OpenGL at 1280 x 720. Each iteration is one frame, finished on the GPU.

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kDataDir =
    std::filesystem::temp_directory_path() / "grapple-city-window-bench";

// Where a frame is measured: a scene at a level, started from the objectives dialog's Start
// button as a player starts it, and what brings the view there.
struct Stage {
    std::string name;
    const char* scene;
    int level;
    bool started;
    const char* setup;
    void (*arrange)(gc::Engine&) = nullptr;  // after the setup
};

// The busiest fight a player can make: every enemy of the level drawn in at once, and the hero
// holding out for the whole measurement.
void everyEnemyAtTheHero(gc::Engine& engine) {
    engine.forEachObject([](gc::SceneObject& o) {
        if (auto* enemy = o.getComponent<gc::EnemyBehaviour>())
            enemy->sightRange = 100;
        return true;
    });
    if (gc::SceneObject* hero = engine.findWithTag("Player"))
        if (auto* health = hero->getComponent<gc::HealthComponent>())
            health->maxHealth = health->currentHealth = 1000000;
}

const Stage kMenu{"menu", "menu", 0, false, ""};
// On a rooftop at the north end of the avenue through downtown, looking down its length.
const Stage kAvenue{"avenue", "main", 2, true,
                    "place Hero -348 15.2 662\naim PlayerCamera -364 4 0\n"};
const Stage kFight{
    "fight", "main", 10, true, "aim PlayerCamera Levels/Level10/Enemy1\n", everyEnemyAtTheHero};

// Where a frame's time went: the game's own step, the drawing sent, and the wait for the picture
// to be finished and shown.
struct FrameParts {
    double total = 0;
    double update = 0;
    double draw = 0;
    double wait = 0;
};

// The slowest hundredth of the frames, part by part: whose the long frames are.
void reportSlowest(benchmark::State& state, std::vector<FrameParts> frames) {
    std::sort(frames.begin(), frames.end(),
              [](const FrameParts& a, const FrameParts& b) { return a.total < b.total; });
    const std::size_t n = frames.size();
    state.counters["median_ms"] = frames[n / 2].total;
    state.counters["p99_ms"] = frames[std::min(n - 1, n * 99 / 100)].total;
    FrameParts sum;
    const std::size_t first = std::min(n - 1, n * 99 / 100);
    for (std::size_t i = first; i < n; ++i) {
        sum.update += frames[i].update;
        sum.draw += frames[i].draw;
        sum.wait += frames[i].wait;
    }
    const auto slowest = static_cast<double>(n - first);
    state.counters["slowest_update_ms"] = sum.update / slowest;
    state.counters["slowest_draw_ms"] = sum.draw / slowest;
    state.counters["slowest_wait_ms"] = sum.wait / slowest;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void frameTimes(benchmark::State& state, const Stage& stage) {
    const std::optional<gc::bench::Drawing> drawing = gc::bench::openDrawing(state);
    if (!drawing)
        return;
    gc::Window* window = drawing->window.get();
    gc::Renderer* renderer = drawing->renderer.get();
    gc::Options options;
    options.scene = stage.scene;
    options.level = stage.level;
    options.content = GC_CONTENT_DIR;
    options.dataDir = kDataDir;
    gc::GameSession session;
    std::string error;
    if (!gc::startGame(options, session, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gc::Engine& engine = *session.engine;
    Clock::time_point drawStart, drawEnd;
    engine.setAfterSequences([&] {
        drawStart = Clock::now();
        renderer->drawFrame(engine, window->drawableSize());
        drawEnd = Clock::now();
    });
    gc::InputState& input = gc::InputState::current();
    gc::ScriptFrameHooks hooks;
    hooks.beforeFrame = [&](gc::InputState& in) { window->pollEvents(in); };
    hooks.afterFrame = [&]() -> std::optional<int> {
        glFinish();
        window->present();
        return std::nullopt;
    };
    // The level's start-up (its intro, the loading of its parts) is not what a player sits in.
    const std::string setup =
        std::string(stage.started ? "frames 2\nclick !uiManager.startGame\n" : "") + stage.setup;
    std::ostringstream out, err;
    gc::ScriptPlayer player(engine,
                            gc::parseScript(setup, gc::ComponentRegistry::instance(), options.dt),
                            1.0f / 60.0f, out, err, hooks);
    std::optional<int> status;
    while (!status)
        status = player.advance();
    if (*status != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    if (stage.arrange)
        stage.arrange(engine);
    auto frame = [&] {
        input.beginFrame();
        hooks.beforeFrame(input);
        engine.frame(1.0f / 60.0f);
        hooks.afterFrame();
    };
    // The level's start-up (its intro, the loading of its parts) is not what a player sits in.
    for (int i = 0; i < 120; ++i)
        frame();
    std::vector<FrameParts> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const double cpuBefore = gc::bench::processCpuSeconds();
    double cityTriangles = 0, cityVertices = 0, cityGroups = 0;
    // A player sees the time from one frame shown to the next, so each frame is measured from
    // where the last one ended; what the benchmark does between them is a store into room
    // reserved beforehand.
    Clock::time_point shown = Clock::now();
    for (auto _ : state) {
        const Clock::time_point start = shown;
        frame();
        shown = Clock::now();
        const FrameParts parts{
            millisecondsBetween(start, shown), millisecondsBetween(start, drawStart),
            millisecondsBetween(drawStart, drawEnd), millisecondsBetween(drawEnd, shown)};
        state.SetIterationTime(parts.total / 1000);
        frames.push_back(parts);
        const gc::StaticBatches::Sent& sent = renderer->staticSent();
        cityTriangles += static_cast<double>(sent.triangles);
        cityVertices += static_cast<double>(sent.vertices);
        cityGroups += sent.groups;
    }
    // Every thread's work, the software rasterizer's too: steadier than the wall clock on a
    // shared machine.
    state.counters["cpu_ms"] =
        (gc::bench::processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(frames.size());
    // What the city's static geometry sent, a frame on average.
    const auto perFrame = static_cast<double>(frames.size());
    state.counters["city_triangles"] = cityTriangles / perFrame;
    state.counters["city_vertices"] = cityVertices / perFrame;
    state.counters["city_groups"] = cityGroups / perFrame;
    // To see what was measured: the last frame, drawn again, as STAGE.png in that folder.
    if (const char* folder = std::getenv("GC_BENCH_PICTURES")) {
        renderer->drawFrame(engine, window->drawableSize());
        if (const auto saved = gc::saveScreenshot(
                std::filesystem::path(folder) / (stage.name + ".png"), window->drawableSize());
            !saved)
            state.SkipWithError(saved.error().c_str());
    }
    reportSlowest(state, std::move(frames));
}
BENCHMARK_CAPTURE(frameTimes, menu, kMenu)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameTimes, avenue, kAvenue)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameTimes, fight, kFight)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Each level's first view, once started.
const bool kLevelViews = [] {
    for (int level = 1; level <= 10; ++level) {
        const Stage view{"level" + std::to_string(level), "main", level, true, ""};
        benchmark::RegisterBenchmark(("frameTimes/" + view.name).c_str(),
                                     [view](benchmark::State& state) { frameTimes(state, view); })
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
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

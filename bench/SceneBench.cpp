#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/AllComponents.h"
#include "app/GameSetup.h"
#include "app/HeadlessDriver.h"
#include "platform/scene/SceneLoader.h"

namespace {

void BM_LoadMainScene(benchmark::State& state) {
    gc::describeAllComponents();
    gc::SceneLoader loader(GC_CONTENT_DIR);
    for (auto _ : state) {
        auto scene = loader.loadScene("main");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond);

// The game without a window on the city's scene at level 2, its data in `dataDir`.
gc::Options headlessOnMain(const std::filesystem::path& dataDir) {
    gc::Options options;
    options.headless = true;
    options.scene = "main";
    options.level = 2;
    options.dataDir = dataDir;
    options.content = GC_CONTENT_DIR;
    return options;
}

// What a player waits for when a level starts: the scene built, the one before it ended, and
// the new one brought to life (colliders into the physics world included).
void BM_OpenMainScene(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "grapple-city-bench-open";
    gc::Options options = headlessOnMain(dataDir);
    {
        gc::GameSession session;
        std::string error;
        if (!gc::startGame(options, session, &error))
            state.SkipWithError(error.c_str());
        else
            for (auto _ : state)
                session.engine->openScene("main");
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_OpenMainScene)->Unit(benchmark::kMillisecond);

// The whole driver, script parsing and checks included: `frames N` on the gameplay scene.
void BM_HeadlessDriverFrames(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / "grapple-city-bench";
    gc::Options options = headlessOnMain(dataDir);
    options.script = "-";
    const std::string script = "frames 2\ncall @gameMgr gameMgr.enableLevelObjects\nframes " +
                               std::to_string(frames) + "\n";
    for (auto _ : state) {
        std::istringstream in(script);
        std::ostringstream out, err;
        if (gc::runHeadless(options, in, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_HeadlessDriverFrames)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

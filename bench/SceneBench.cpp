#include <benchmark/benchmark.h>

#include "app/AllComponents.h"
#include "level/gameMgr.h"
#include "menus/levelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/StoredSettings.h"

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

// What the headless driver does for `frames N` on the gameplay scene, level 2 running.
void BM_MainSceneFrames(benchmark::State& state) {
    gc::describeAllComponents();
    gc::Time::reset();
    auto settings = gc::StoredSettings::inMemory();
    gc::StoredSettings::setCurrent(settings.get());
    gc::SceneLoader loader(GC_CONTENT_DIR);
    gc::Engine engine;
    engine.setSceneFactory(loader.factory());
    gc::levelSelection::loadedLevelno = 2;
    engine.openScene("main");
    engine.frame(1.0f / 60.0f);
    gc::gameMgr::gm->enableLevelObjects();
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    gc::StoredSettings::setCurrent(nullptr);
}
BENCHMARK(BM_MainSceneFrames)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

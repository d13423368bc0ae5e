#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// A typical light component: reads the clock and moves a number each frame.
class Spinner : public gc::Component {
  public:
    float angle = 0;

  protected:
    void onFrame() override { angle += 90.0f * gc::Time::frameTime(); }
};

// Frame loop cost for N components spread over objects of ten components each.
void BM_FrameLoop(benchmark::State& state) {
    gc::Time::reset();
    gc::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        gc::SceneObject& o = engine.createObject("o" + std::to_string(i));
        for (int j = 0; j < 10; ++j)
            o.addComponent<Spinner>();
    }
    engine.frame(1.0f / 60.0f);  // first-frame calls out of the way
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    // Shown in seconds with an SI prefix: "25n" is 25 ns per component per frame.
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

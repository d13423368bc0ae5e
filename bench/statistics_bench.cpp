#include <benchmark/benchmark.h>

#include "ads/Statistics.h"
#include "platform/storage/StoredSettings.h"

namespace gc {
namespace {

// Export and import of all sixteen counters. The store is the in-memory one, so this measures
// the counters' own work; a settings file adds its committed writes (see storage_bench).
void BM_StatisticsRoundTrip(benchmark::State& state) {
    auto settings = StoredSettings::inMemory();
    StoredSettings::setCurrent(settings.get());
    for (int i = 0; i < Statistics::kCount; ++i)
        Statistics::Set(static_cast<Stat>(i), i * 37);
    for (auto _ : state) {
        const std::string text = Statistics::ToList();
        const Checked<> imported = Statistics::SetAll(text);
        if (!imported.ok())
            state.SkipWithError(imported.error().c_str());
        benchmark::DoNotOptimize(text.data());
    }
    StoredSettings::setCurrent(nullptr);
}
BENCHMARK(BM_StatisticsRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gc

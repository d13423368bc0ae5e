#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/Statistics.h"
#include "platform/storage/StoredSettings.h"

namespace gc {
namespace {

namespace fs = std::filesystem;

// The store the counters go to: in memory (range 0), which measures the counters' own work, or
// a settings file in a scratch folder (range 1), as in the game.
class CountersIn {
  public:
    explicit CountersIn(const benchmark::State& state) {
        if (state.range(0) == 0) {
            settings_ = StoredSettings::inMemory();
        } else {
            std::string pattern = (fs::temp_directory_path() / "gc-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()))
                folder_ = pattern;
            settings_ = StoredSettings::openIn(folder_);
        }
        StoredSettings::setCurrent(settings_.get());
    }
    ~CountersIn() {
        StoredSettings::setCurrent(nullptr);
        settings_.reset();
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
    }

  private:
    fs::path folder_;
    std::unique_ptr<StoredSettings> settings_;
};

std::string countersText(int scale) {
    std::string text;
    for (int i = 0; i < Statistics::kCount; ++i)
        text += std::string(Statistics::nameOf(static_cast<Stat>(i))) + ":" +
                std::to_string(i * scale) + ",";
    return text;
}

// Export and import of all sixteen counters, the import giving back what is stored.
void BM_StatisticsRoundTrip(benchmark::State& state) {
    CountersIn store(state);
    if (!Statistics::SetAll(countersText(37)).ok())
        state.SkipWithError("could not set the counters");
    for (auto _ : state) {
        const std::string text = Statistics::ToList();
        const Checked<> imported = Statistics::SetAll(text);
        if (!imported.ok())
            state.SkipWithError(imported.error().c_str());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_StatisticsRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An import that changes every counter, as one restored from another device does.
void BM_StatisticsImportChanged(benchmark::State& state) {
    CountersIn store(state);
    const std::string texts[] = {countersText(37), countersText(41)};
    int next = 0;
    for (auto _ : state) {
        const Checked<> imported = Statistics::SetAll(texts[next]);
        if (!imported.ok())
            state.SkipWithError(imported.error().c_str());
        next ^= 1;
    }
}
BENCHMARK(BM_StatisticsImportChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gc

/*
 * Times single integer writes and reads through a StoredSettings opened in a scratch folder. Each
 * benchmark declares its BenchFolder before the settings, so the settings are destroyed first and
 * the folder is removed after them.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/StoredSettings.h"

namespace gc {
namespace {

namespace fs = std::filesystem;

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "gc-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // With ec, a file system error is not thrown out of the destructor.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// One committed write to a settings file, as the game does when a level ends. The counters
// give the median and 99th percentile of single writes, timed one by one.
void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    auto settings = StoredSettings::openIn(folder.path);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The value differs on every pass, so no write repeats the one before.
        settings->setInt("coins", ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // With no samples, size() - 1 would wrap round to a huge index.
    if (micros.empty())
        return;
    // Partly sorts just enough to put the wanted sample in its place: of 1000 samples, 0.5 picks
    // index 499 and 0.99 picks 989.
    const auto at = [&micros](double fraction) {
        auto nth = micros.begin() + static_cast<std::ptrdiff_t>(fraction * (micros.size() - 1));
        std::nth_element(micros.begin(), nth, micros.end());
        return *nth;
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    auto settings = StoredSettings::openIn(folder.path);
    settings->setInt("coins", 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings->getInt("coins", 0));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gc

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScale.h"

namespace gc {
namespace {

// A photo-like 1024 x 1024 picture: smooth gradients with some detail, so the JPEG is of a
// house ad's usual size rather than a flat colour's.
const std::vector<std::uint8_t>& photoJpeg() {
    static const std::vector<std::uint8_t> jpeg = [] {
        Texture t(1024, 1024, PixelFormat::RGB24);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                t.setPixel(
                    x, y,
                    {x / 1024.0f, y / 1024.0f, 0.5f + 0.5f * std::sin((x * y) * 0.0007f), 1.0f});
        return ImageCodec::encodeJpeg(t, 85);
    }();
    return jpeg;
}

void BM_DecodeJpeg1024(benchmark::State& state) {
    const auto& jpeg = photoJpeg();
    for (auto _ : state) {
        const Checked<Texture> t = ImageCodec::decode(jpeg);
        benchmark::DoNotOptimize(t.value().bytes().data());
    }
    state.counters["file_kB"] = static_cast<double>(jpeg.size()) / 1024.0;
}
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);

void BM_Rescale1024To256(benchmark::State& state) {
    const Texture source = ImageCodec::decode(photoJpeg()).take();
    for (auto _ : state) {
        state.PauseTiming();
        Texture t = source;
        state.ResumeTiming();
        rescaleBilinear(t, 256, 256);
        benchmark::DoNotOptimize(t.bytes().data());
    }
}
BENCHMARK(BM_Rescale1024To256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gc

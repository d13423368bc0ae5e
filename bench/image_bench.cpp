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

// The same picture as a PNG with alpha, the sprites' kind.
void BM_DecodePng1024(benchmark::State& state) {
    Texture t(1024, 1024, PixelFormat::RGBA32);
    const Texture photo = ImageCodec::decode(photoJpeg()).take();
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            t.setPixel(x, y, photo.getPixel(x, y));
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(t);
    for (auto _ : state) {
        const Checked<Texture> decoded = ImageCodec::decode(png);
        benchmark::DoNotOptimize(decoded.value().bytes().data());
    }
    state.counters["file_kB"] = static_cast<double>(png.size()) / 1024.0;
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

// A house ad's largest picture, 4096 x 4096, fitted to the window: decoded at a quarter by the
// library, then rescaled.
void BM_DecodeJpeg4096FittedToScreen(benchmark::State& state) {
    Texture t(4096, 4096, PixelFormat::RGB24);
    const Texture photo = ImageCodec::decode(photoJpeg()).take();
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; ++x)
            t.setPixel(x, y, photo.getPixel(x % 1024, y % 1024));
    const std::vector<std::uint8_t> jpeg = ImageCodec::encodeJpeg(t, 85);
    const DecodeLimits limits{{1280, 720}};
    for (auto _ : state) {
        const Checked<Texture> decoded = ImageCodec::decode(jpeg, limits);
        benchmark::DoNotOptimize(decoded.value().bytes().data());
    }
    state.counters["file_kB"] = static_cast<double>(jpeg.size()) / 1024.0;
}
BENCHMARK(BM_DecodeJpeg4096FittedToScreen)->Unit(benchmark::kMillisecond);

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

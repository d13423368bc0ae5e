#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/DrawingBench.h"
#include "bench/ProcessCpuTime.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/StaticGeometry.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"

// What a screenful of each material costs to shade: one surface filling the window's view,
// drawn as the city's static geometry is, with nothing else in the world. Run it through
// run-window-bench.sh, as the window bench; each iteration is one frame, finished on the GPU.

namespace {

struct Surface {
    const char* name;
    gc::MeshMaterial material;
    bool ground;
};

// A wall 60 m ahead, or the ground seen from 20 m up, looking down; both fill the view.
void shading(benchmark::State& state, const Surface& shaded) {
    const std::optional<gc::bench::Drawing> drawing = gc::bench::openDrawing(state);
    if (!drawing)
        return;
    gc::Engine engine;
    gc::SceneObject& eye = engine.createObject("Eye");
    eye.addComponent<gc::Camera>();
    gc::SceneObject& surface = engine.createObject("Surface");
    surface.addComponent<gc::StaticGeometry>();
    auto& mesh = surface.addComponent<gc::MeshRenderer>();
    mesh.material = shaded.material;
    mesh.colour = {0.55f, 0.45f, 0.40f, 1.0f};
    if (shaded.ground) {
        eye.transform().setLocalPosition({0, 20, 0});
        eye.transform().setLocalEulerAngles({60, 0, 0});
        mesh.size = {1000, 0.1f, 1000};
    } else {
        eye.transform().setLocalPosition({0, 30, -60});
        mesh.size = {400, 300, 1};
        mesh.offset = {0, 150, 0};
    }
    const glm::ivec2 size = drawing->window->drawableSize();
    const double cpuBefore = gc::bench::processCpuSeconds();
    for (auto _ : state) {
        drawing->renderer->drawFrame(engine, size);
        glFinish();
    }
    state.counters["cpu_ms"] = (gc::bench::processCpuSeconds() - cpuBefore) * 1000 /
                               static_cast<double>(state.iterations());
    // To see what was measured: the last frame as shading-MATERIAL.png in that folder.
    if (const char* folder = std::getenv("GC_BENCH_PICTURES"))
        if (const auto saved = gc::saveScreenshot(
                std::filesystem::path(folder) / (std::string("shading-") + shaded.name + ".png"),
                size);
            !saved)
            state.SkipWithError(saved.error().c_str());
}

constexpr Surface kSurfaces[] = {
    {"plain", gc::MeshMaterial::Plain, false},      {"glass", gc::MeshMaterial::Glass, false},
    {"brick", gc::MeshMaterial::Brick, false},      {"concrete", gc::MeshMaterial::Concrete, false},
    {"road", gc::MeshMaterial::Road, true},         {"asphalt", gc::MeshMaterial::Asphalt, true},
    {"pavement", gc::MeshMaterial::Pavement, true}, {"lawn", gc::MeshMaterial::Lawn, true},
    {"paving", gc::MeshMaterial::Paving, true},     {"water", gc::MeshMaterial::Water, true}};

const bool kRegistered = [] {
    for (const Surface& surface : kSurfaces)
        benchmark::RegisterBenchmark(
            (std::string("shading/") + surface.name).c_str(),
            [surface](benchmark::State& state) { shading(state, surface); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

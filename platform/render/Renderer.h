#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Checked.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/SurfaceShading.h"

#include "platform/render/TextRenderer.h"
#include "platform/render/UiRenderer.h"

namespace gc {

class Engine;
class Frustum;
struct ViewPoint;

struct RendererSettings {
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// The desktop's view of the running scene: a dusk sky and the shapes of the scene's meshes and
// colliders, shaded by their materials, lit and fogged, seen from the active camera (a fixed view
// without one), then the UI where its layout puts it, and the text labels on no canvas stacked down
// the left, each after its object's name. Needs a current OpenGL context throughout.
class Renderer {
  public:
    static Checked<std::unique_ptr<Renderer>> create(const RendererSettings& settings);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void drawFrame(const Engine& engine, glm::ivec2 viewport);

    TextRenderer& text() { return *text_; }
    // What the last frame sent of the city's static geometry.
    const StaticBatches::Sent& staticSent() const { return staticSent_; }

  private:
    Renderer() = default;
    bool init(const RendererSettings& settings, std::string* error);
    void drawWorld(const Engine& engine, glm::ivec2 viewport);
    // While the active camera's motion blur is on, the last frame's world fades over this one.
    void blurWorld(glm::ivec2 viewport);
    void drawMeshes(const Engine& engine, const ViewPoint& view, float viewportHeight);
    // Soft discs on the ground under what carries a ground shadow.
    void drawShadows(const Engine& engine, const Frustum& frustum);
    void drawLabels(const Engine& engine, glm::ivec2 viewport);

    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> ui_;
    StaticBatches statics_;
    StaticBatches::Sent staticSent_;
    unsigned meshPrograms_[kMeshMaterialCount] = {}, skyProgram_ = 0, shadowProgram_ = 0,
             depthProgram_ = 0;
    // Every program that draws the world, with where it reads the view.
    std::vector<std::pair<unsigned, ViewUniforms>> worldPrograms_;
    unsigned skyVao_ = 0;
    static constexpr int kMeshSlots = kUnitMeshCount * kShapeDetails;
    unsigned shapeVao_[kMeshSlots] = {}, shapeVbo_[kMeshSlots] = {}, shapeIbo_[kMeshSlots] = {};
    int shapeIndices_[kMeshSlots] = {};
    unsigned instanceVbo_ = 0;
    unsigned blurProgram_ = 0, history_ = 0;
    glm::ivec2 historySize_{0};
    bool historyValid_ = false;
};

}  // namespace gc

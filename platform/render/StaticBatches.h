#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/media/StaticGeometry.h"
#include "platform/render/MergedMesh.h"

namespace gc {

class Engine;
class Frustum;

// The GPU's copies of the scene's static geometry, each group baked on first sight into a
// near and a far mesh, and freed once its group is gone. Needs a current OpenGL context.
class StaticBatches {
  public:
    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Nothing past this is drawn: the fog has swallowed it.
    static constexpr float kDrawDistance = 500;

    // Draws each group in view and in reach: the near mesh inside its far distance, the coarse
    // one beyond, nearest first, material by material, each after `useMaterial` has put that
    // material's mesh program in use. Returns the (shared) vertices sent.
    long draw(const Engine& engine, const Frustum& frustum, const glm::vec3& eye,
              const std::function<void(MeshMaterial)>& useMaterial);

  private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int vertices = 0;
        std::vector<MergedMesh::Part> parts;
    };
    struct Batch {
        Ref<StaticGeometry> group;
        Mesh near, far;
        glm::vec3 centre{0.0f};
        float radius = 0;
        bool seen = false;
    };
    static Batch bake(const StaticGeometry& group);
    static void release(Batch& batch);

    std::unordered_map<const StaticGeometry*, Batch> batches_;
};

}  // namespace gc

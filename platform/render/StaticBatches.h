#pragma once

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/media/StaticGeometry.h"
#include "platform/render/MergedMesh.h"

namespace gc {

class Engine;
class Frustum;
struct ViewPoint;

// The GPU's copies of the scene's static geometry: each group is baked into a near and a far
// mesh once it comes within reach, and they are freed once it is well out of reach again or
// the group is gone, so that what is held grows with the view, not the city. Needs a current
// OpenGL context.
class StaticBatches {
  public:
    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Nothing past this is drawn: the fog has swallowed it.
    static constexpr float kDrawDistance = 500;
    // How much further a baked group is kept, so that walking to and fro doesn't bake again.
    static constexpr float kKeptBeyond = 150;

    // What one draw sent: the groups drawn, their meshes' (shared) vertices, and the
    // triangles, those of the buildings' depth pass too.
    struct Sent {
        int groups = 0;
        long vertices = 0, triangles = 0;
    };

    // Draws each group in view, in reach and not hidden behind the buildings of the groups
    // nearer: the near mesh inside its far distance, the coarse one beyond, nearest first,
    // material by material, each after `useMaterial` has put that material's mesh program in
    // use; the buildings' depths are laid down first, after `useDepthProgram` has put in use
    // the program that lays down the same depths as the mesh programs, so the depth test must
    // pass equal depths (GL_LEQUAL), and `betweenPasses` runs after them and before any colour,
    // so that what it draws is hidden by the buildings and hides the city behind it before that
    // is shaded.
    Sent draw(const Engine& engine, const ViewPoint& view, const Frustum& frustum,
              const std::function<void()>& useDepthProgram,
              const std::function<void(MeshMaterial)>& useMaterial,
              const std::function<void()>& betweenPasses);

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
        glm::vec3 low{0.0f}, high{0.0f};
        // Its solid boxes big enough to hide what is behind them, as unit cubes to the world.
        std::vector<glm::mat4> occluders;
        bool seen = false, baked = false;
    };
    static Batch measure(const StaticGeometry& group);
    static void bake(Batch& batch);
    static void release(Batch& batch);
    // The facades' depths alone; returns the triangles drawn.
    static long drawFacadeDepths(const std::vector<const Mesh*>& meshes);
    // The parts of `materials`, material by material in that order, each after `useMaterial`,
    // the meshes in the order given. Returns the triangles drawn.
    static long drawParts(const std::vector<const Mesh*>& meshes,
                          std::span<const MeshMaterial> materials,
                          const std::function<void(MeshMaterial)>& useMaterial);

    std::unordered_map<const StaticGeometry*, Batch> batches_;
};

}  // namespace gc

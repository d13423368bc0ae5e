#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/SceneView.h"

namespace gc {

// Scene meshes baked into one set of triangles in world space, drawn by index from shared
// vertices, each its position, normal and colour (nine floats), with a sphere round all of them
// for culling.
struct MergedMesh {
    static constexpr int kVertexFloats = 9;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 centre{0.0f};
    float radius = 0;

    int vertexCount() const { return static_cast<int>(vertices.size()) / kVertexFloats; }
};

// The meshes whose bounding sphere is at least `smallest` across; all of them with 0. Faces
// that lie on the ground looking down are left out.
MergedMesh mergeMeshes(const std::vector<SceneMesh>& meshes, float smallest);

// A sphere holding the meshes' own bounding spheres, found without baking them.
struct MeshBounds {
    glm::vec3 centre{0.0f};
    float radius = 0;
};
MeshBounds boundsOf(const std::vector<SceneMesh>& meshes);

}  // namespace gc

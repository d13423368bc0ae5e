#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/SceneView.h"

namespace gc {

// Scene meshes baked into one set of triangles in world space, drawn by index from shared
// vertices, each its position, normal, colour, its shape's look (SceneMesh::look) and its place
// and normal on the unit shape (nineteen floats), with a sphere round all of them for culling.
struct MergedMesh {
    static constexpr int kVertexFloats = 19;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    // The indices run material by material, each drawn by its own program.
    struct Part {
        MeshMaterial material;
        int firstIndex = 0, indexCount = 0;
    };
    std::vector<Part> parts;
    glm::vec3 centre{0.0f};
    float radius = 0;

    int vertexCount() const { return static_cast<int>(vertices.size()) / kVertexFloats; }
};

// The meshes at least `narrowest` wide (SceneMesh::width); all of them with 0. Faces that lie
// on the ground looking down are left out, and those too thin to cover a pixel from where
// such a mesh is drawn.
MergedMesh mergeMeshes(const std::vector<SceneMesh>& meshes, float narrowest);

// A sphere holding the meshes' own bounding spheres, and the box holding the shapes
// themselves, found without baking them.
struct MeshBounds {
    glm::vec3 centre{0.0f};
    float radius = 0;
    glm::vec3 low{0.0f}, high{0.0f};
};
MeshBounds boundsOf(const std::vector<SceneMesh>& meshes);

}  // namespace gc

#include "platform/render/MergedMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/render/ShapeMesh.h"

namespace gc {

MergedMesh mergeMeshes(const std::vector<SceneMesh>& meshes, float smallest) {
    std::vector<float> unit[kUnitMeshCount];
    for (int s = 0; s < kUnitMeshCount; ++s)
        unit[s] = shapeVertices(static_cast<UnitMesh>(s));
    MergedMesh out;
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    for (const SceneMesh& m : meshes) {
        if (2 * m.radius() < smallest)
            continue;
        const std::vector<float>& shape = unit[static_cast<int>(m.shape)];
        // As the instanced path lights them: the world's turn and scale on the normal,
        // made unit length per pixel.
        const glm::mat3 turn(m.world);
        for (std::size_t i = 0; i + 6 <= shape.size(); i += 6) {
            const glm::vec3 p(m.world * glm::vec4(shape[i], shape[i + 1], shape[i + 2], 1.0f));
            const glm::vec3 n = turn * glm::vec3(shape[i + 3], shape[i + 4], shape[i + 5]);
            out.vertices.insert(out.vertices.end(),
                                {p.x, p.y, p.z, n.x, n.y, n.z, m.colour.r, m.colour.g, m.colour.b});
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
    }
    out.centre = (low + high) * 0.5f;
    out.radius = glm::length(high - low) * 0.5f;
    return out;
}

}  // namespace gc

#include "platform/render/MergedMesh.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/render/ShapeMesh.h"

namespace gc {

MergedMesh mergeMeshes(const std::vector<SceneMesh>& meshes, float smallest) {
    // Still things are seen from near and far alike, so their round shapes take a middling
    // facet count.
    constexpr int kDetail = 1;
    ShapeMesh unit[kUnitMeshCount];
    for (int s = 0; s < kUnitMeshCount; ++s)
        unit[s] = shapeMesh(static_cast<UnitMesh>(s), kDetail);
    std::vector<const SceneMesh*> kept;
    for (const SceneMesh& m : meshes)
        if (2 * m.radius() >= smallest)
            kept.push_back(&m);
    std::stable_sort(kept.begin(), kept.end(), [](const SceneMesh* a, const SceneMesh* b) {
        return a->material < b->material;
    });
    MergedMesh out;
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    for (const SceneMesh* each : kept) {
        const SceneMesh& m = *each;
        const auto firstIndex = static_cast<int>(out.indices.size());
        if (out.parts.empty() || out.parts.back().material != m.material)
            out.parts.push_back({m.material, firstIndex, 0});
        const ShapeMesh& shape = unit[static_cast<int>(m.shape)];
        const auto first = static_cast<std::uint32_t>(out.vertexCount());
        // As the instanced path lights them: the world's turn and scale on the normal,
        // made unit length per pixel.
        const glm::mat3 turn(m.world);
        const glm::vec4 look = m.look();
        constexpr int kFloats = ShapeMesh::kFloatsPerVertex;
        for (std::size_t i = 0; i + kFloats <= shape.vertices.size(); i += kFloats) {
            const float* v = &shape.vertices[i];
            const glm::vec3 p(m.world * glm::vec4(v[0], v[1] + v[6] * m.stretch, v[2], 1.0f));
            const glm::vec3 n = turn * glm::vec3(v[3], v[4], v[5]);
            out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, m.colour.r,
                                                     m.colour.g, m.colour.b, look.x, look.y, look.z,
                                                     look.w, v[0], v[1], v[2], v[3], v[4], v[5]});
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
        for (const std::uint16_t index : shape.indices)
            out.indices.push_back(first + index);
        out.parts.back().indexCount += static_cast<int>(out.indices.size()) - firstIndex;
    }
    out.centre = (low + high) * 0.5f;
    out.radius = glm::length(high - low) * 0.5f;
    return out;
}

}  // namespace gc

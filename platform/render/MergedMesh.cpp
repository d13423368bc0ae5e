#include "platform/render/MergedMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/ShapeMesh.h"

namespace gc {

namespace {

constexpr int kFloats = MergedMesh::kVertexFloats;

glm::vec3 at(const float* vertex) {
    return {vertex[0], vertex[1], vertex[2]};
}

// Faces lying on the ground and looking down at it are never seen.
bool onTheGround(const float* a, const float* b, const float* c) {
    constexpr float kGroundLevel = 0.2f;
    for (const float* p : {a, b, c})
        if (p[1] > kGroundLevel || p[4] > -0.99f * glm::length(glm::vec3(p[3], p[4], p[5])))
            return false;
    return true;
}

// Narrower than `thinnest` across its longest side.
bool sliver(const float* a, const float* b, const float* c, float thinnest) {
    const glm::vec3 p = at(a), q = at(b), r = at(c);
    const float twiceArea = glm::length(glm::cross(q - p, r - p));
    const float longest = std::max({glm::distance(p, q), glm::distance(q, r), glm::distance(r, p)});
    return twiceArea < thinnest * longest;
}

// Within the unit cube, give or take `margin`.
bool inUnitCube(const glm::mat4& toUnit, glm::vec3 p, float margin) {
    const glm::vec3 u(toUnit * glm::vec4(p, 1.0f));
    return std::max({std::abs(u.x), std::abs(u.y), std::abs(u.z)}) <= 0.5f + margin;
}

// A face that lies within a solid box, looking into it, is seen from nowhere outside the
// boxes: a tree trunk's top in its crown, a car's cabin floor in its body, a rooftop plant
// room's floor on the roof. `boxes` take the world to their unit cubes.
bool inside(const std::vector<glm::mat4>& boxes, const float* a, const float* b, const float* c) {
    constexpr float kRounding = 1e-4f;  // of a box's size
    constexpr float kAhead = 0.01f;     // metres in front of the face
    const glm::vec3 ahead =
        (at(a) + at(b) + at(c)) / 3.0f + kAhead * glm::normalize(glm::vec3(a[3], a[4], a[5]));
    for (const glm::mat4& toUnit : boxes)
        if (inUnitCube(toUnit, ahead, -kRounding) && inUnitCube(toUnit, at(a), kRounding) &&
            inUnitCube(toUnit, at(b), kRounding) && inUnitCube(toUnit, at(c), kRounding))
            return true;
    return false;
}

}  // namespace

MergedMesh mergeMeshes(const std::vector<SceneMesh>& meshes, float narrowest) {
    // Still things are seen from near and far alike, so their round shapes take a middling
    // facet count.
    constexpr int kDetail = 1;
    ShapeMesh unit[kUnitMeshCount];
    for (int s = 0; s < kUnitMeshCount; ++s)
        unit[s] = shapeMesh(static_cast<UnitMesh>(s), kDetail);
    // The edges of a painted line or a sheet of road, a few centimetres across, never cover a
    // pixel worth the vertices; nor, from where what is under `narrowest` wide is left out,
    // faces a fifth as thin, such as a kerb's.
    const float thinnest = std::max(0.03f, narrowest / 5);
    std::vector<const SceneMesh*> drawn;
    for (const SceneMesh& m : meshes)
        if (m.width() >= narrowest)
            drawn.push_back(&m);
    std::stable_sort(drawn.begin(), drawn.end(), [](const SceneMesh* a, const SceneMesh* b) {
        return a->material < b->material;
    });
    MergedMesh out;
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    std::vector<float> placed;
    std::vector<std::int64_t> kept;  // where each placed vertex went in `out`, or -1
    // The boxes drawn, as the world to their unit cubes, and those that reach each mesh.
    std::vector<glm::mat4> toUnit(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i]->shape == UnitMesh::Box)
            toUnit[i] = glm::inverse(drawn[i]->world);
    std::vector<glm::mat4> around;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const SceneMesh& m = *drawn[i];
        around.clear();
        for (std::size_t j = 0; j < drawn.size(); ++j)
            if (j != i && drawn[j]->shape == UnitMesh::Box &&
                glm::distance(drawn[j]->centre(), m.centre()) < drawn[j]->radius() + m.radius())
                around.push_back(toUnit[j]);
        const auto firstIndex = static_cast<int>(out.indices.size());
        if (out.parts.empty() || out.parts.back().material != m.material)
            out.parts.push_back({m.material, firstIndex, 0});
        const ShapeMesh& shape = unit[static_cast<int>(m.shape)];
        // As the instanced path lights them: the world's turn and scale on the normal,
        // made unit length per pixel.
        const glm::mat3 turn(m.world);
        const glm::vec4 look = m.look();
        placed.clear();
        for (std::size_t i = 0; i + ShapeMesh::kFloatsPerVertex <= shape.vertices.size();
             i += ShapeMesh::kFloatsPerVertex) {
            const float* v = &shape.vertices[i];
            const glm::vec3 p(m.world * glm::vec4(v[0], v[1] + v[6] * m.stretch, v[2], 1.0f));
            const glm::vec3 n = turn * glm::vec3(v[3], v[4], v[5]);
            placed.insert(placed.end(),
                          {p.x, p.y, p.z, n.x, n.y, n.z, m.colour.r, m.colour.g, m.colour.b, look.x,
                           look.y, look.z, look.w, v[0], v[1], v[2], v[3], v[4], v[5]});
        }
        kept.assign(placed.size() / kFloats, -1);
        for (std::size_t t = 0; t + 3 <= shape.indices.size(); t += 3) {
            const std::uint16_t* corner = &shape.indices[t];
            const float* a = &placed[corner[0] * kFloats];
            const float* b = &placed[corner[1] * kFloats];
            const float* c = &placed[corner[2] * kFloats];
            if (onTheGround(a, b, c) || sliver(a, b, c, thinnest) || inside(around, a, b, c))
                continue;
            for (int k = 0; k < 3; ++k) {
                std::int64_t& to = kept[corner[k]];
                if (to < 0) {
                    to = out.vertexCount();
                    const float* p = &placed[corner[k] * kFloats];
                    out.vertices.insert(out.vertices.end(), p, p + kFloats);
                    low = any ? glm::min(low, at(p)) : at(p);
                    high = any ? glm::max(high, at(p)) : at(p);
                    any = true;
                }
                out.indices.push_back(static_cast<std::uint32_t>(to));
            }
        }
        out.parts.back().indexCount += static_cast<int>(out.indices.size()) - firstIndex;
    }
    out.centre = (low + high) * 0.5f;
    out.radius = glm::length(high - low) * 0.5f;
    return out;
}

MeshBounds boundsOf(const std::vector<SceneMesh>& meshes) {
    glm::vec3 low(0.0f), high(0.0f), boxLow(0.0f), boxHigh(0.0f);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const SceneMesh& m = meshes[i];
        const glm::vec3 c = m.centre();
        const glm::vec3 r(m.radius());
        low = i ? glm::min(low, c - r) : c - r;
        high = i ? glm::max(high, c + r) : c + r;
        // The unit shapes fit in the unit cube, a capsule's stretched along its height.
        const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(m.world[0])) +
                                       (1 + 2 * m.stretch) * glm::abs(glm::vec3(m.world[1])) +
                                       glm::abs(glm::vec3(m.world[2])));
        boxLow = i ? glm::min(boxLow, c - half) : c - half;
        boxHigh = i ? glm::max(boxHigh, c + half) : c + half;
    }
    return {(low + high) * 0.5f, glm::length(high - low) * 0.5f, boxLow, boxHigh};
}

}  // namespace gc

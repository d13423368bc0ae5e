/*
 * Generates the unit shapes as indexed triangles. shapeMesh picks the facet counts and hands a
 * Builder to the function for the shape, which appends vertices and then joins them by the indices
 * it was given. Winding and normals must agree in each of them: triangles run counter-clockwise
 * seen from outside. Vertices are shared where the normal is the same on both sides of an edge and
 * repeated where it isn't.
 */
#include "platform/render/ShapeMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace gc {

namespace {

constexpr float kPi = 3.14159265358979f;

// Facets around and rings from pole to pole, coarsest first. The rings are even so that a
// capsule splits at a ring.
struct Facets {
    int around, rings;
};
// Indexed by detail. A sphere has 2 + (rings - 1) * around vertices, so 20 at {6, 4} and 222 at
// {20, 12}; a capsule adds one more ring, 242 at the finest. That leaves 16-bit indices plenty of
// room.
constexpr Facets kFacets[kShapeDetails] = {{6, 4}, {10, 6}, {14, 8}, {20, 12}};

class Builder {
  public:
    explicit Builder(ShapeMesh& mesh) : mesh_(mesh) {}

    // Returns the new vertex's index. Callers that add several in a row keep the first and count
    // on from it, so nothing else may be added in between.
    std::uint16_t vertex(glm::vec3 p, glm::vec3 n, float end = 0) {
        mesh_.vertices.insert(mesh_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, end});
        return static_cast<std::uint16_t>(vertexCount() - 1);
    }
    std::size_t vertexCount() const { return mesh_.vertices.size() / ShapeMesh::kFloatsPerVertex; }
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // a, b, c, d counter-clockwise seen from outside.
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

  private:
    ShapeMesh& mesh_;
};

void box(Builder& b) {
    const glm::vec3 faces[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : faces) {
        // u must not be parallel to n, or the cross product would be zero: x for the top and
        // bottom, y for the sides. As v = n x u, u x v points along n, which makes the four
        // corners counter-clockwise. For n = +x, u is +y and v is +z, and the first corner is
        // (0.5, -0.5, -0.5).
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const std::uint16_t first = b.vertex((n - u - v) * 0.5f, n);
        b.vertex((n + u - v) * 0.5f, n);
        b.vertex((n + u + v) * 0.5f, n);
        b.vertex((n - u + v) * 0.5f, n);
        b.quad(first, first + 1, first + 2, first + 3);
    }
}

// A point on the unit circle in the xz plane, going from +x toward +z. Seen from above that is
// clockwise, so faces that look up must take the next step before this one.
glm::vec3 around(int step, int steps) {
    const float a = 2 * kPi * static_cast<float>(step) / static_cast<float>(steps);
    return {std::cos(a), 0, std::sin(a)};
}

// A sphere of diameter 1 from pole to pole; split, its rings from the equator down are made
// twice, the upper copy on the capsule's upper end and the lower on its lower end, and the band
// between the copies becomes the capsule's straight side.
void roundBody(Builder& b, Facets f, bool split) {
    const std::uint16_t north = b.vertex({0, 0.5f, 0}, {0, 1, 0}, split ? 1.0f : 0.0f);
    std::uint16_t above = north;
    bool aboveIsPole = true;
    // Adds ring r and joins it to the ring or pole added before it, so calls must go from north to
    // south. above and aboveIsPole carry that state from one call to the next.
    auto ring = [&](int r, float end) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(f.rings);
        const auto first = static_cast<std::uint16_t>(b.vertexCount());
        for (int s = 0; s < f.around; ++s) {
            const glm::vec3 n =
                around(s, f.around) * std::sin(polar) + glm::vec3(0, std::cos(polar), 0);
            b.vertex(n * 0.5f, n, end);
        }
        for (int s = 0; s < f.around; ++s) {
            const auto here = static_cast<std::uint16_t>(first + s);
            // The modulo closes the ring onto its first vertex, so no seam is duplicated: with 6
            // around, step 5 joins step 0.
            const auto next = static_cast<std::uint16_t>(first + (s + 1) % f.around);
            if (aboveIsPole)
                b.triangle(above, next, here);
            else
                b.quad(static_cast<std::uint16_t>(above + s),
                       static_cast<std::uint16_t>(above + (s + 1) % f.around), next, here);
        }
        above = first;
        aboveIsPole = false;
    };
    // The poles are single vertices, so the rings run from 1 to rings - 1. Split with 4 rings, 1
    // and 2 get end 1, then 2 is made again with end -1, and 3 gets -1. The band between the two
    // equators has no height until the ends are pushed apart.
    for (int r = 1; r < f.rings; ++r) {
        const bool upper = 2 * r <= f.rings;
        ring(r, split ? (upper ? 1.0f : -1.0f) : 0.0f);
        if (split && 2 * r == f.rings)
            ring(r, -1.0f);
    }
    const std::uint16_t south = b.vertex({0, -0.5f, 0}, {0, -1, 0}, split ? -1.0f : 0.0f);
    // above now holds the first vertex of the last ring. This fan looks down, so it takes the
    // steps in order, opposite to the northern one.
    for (int s = 0; s < f.around; ++s)
        b.triangle(south, static_cast<std::uint16_t>(above + s),
                   static_cast<std::uint16_t>(above + (s + 1) % f.around));
}

void cylinder(Builder& b, Facets f) {
    const glm::vec3 up(0, 1, 0);
    // The side's vertices come in pairs, top at an even offset and bottom right after it, hence
    // the 2 * s and the + 1 below.
    const auto side = static_cast<std::uint16_t>(b.vertexCount());
    for (int s = 0; s < f.around; ++s) {
        b.vertex(around(s, f.around) * 0.5f + up * 0.5f, around(s, f.around));
        b.vertex(around(s, f.around) * 0.5f - up * 0.5f, around(s, f.around));
    }
    for (int s = 0; s < f.around; ++s) {
        const auto top = static_cast<std::uint16_t>(side + 2 * s);
        const auto nextTop = static_cast<std::uint16_t>(side + 2 * ((s + 1) % f.around));
        b.quad(top, nextTop, static_cast<std::uint16_t>(nextTop + 1),
               static_cast<std::uint16_t>(top + 1));
    }
    // The caps repeat the rim with normals along y; sharing the side's vertices would round off
    // the shading of the edge.
    for (const float y : {0.5f, -0.5f}) {
        const glm::vec3 n = up * (y > 0 ? 1.0f : -1.0f);
        const std::uint16_t middle = b.vertex(up * y, n);
        for (int s = 0; s < f.around; ++s)
            b.vertex(around(s, f.around) * 0.5f + up * y, n);
        for (int s = 0; s < f.around; ++s) {
            const auto here = static_cast<std::uint16_t>(middle + 1 + s);
            const auto next = static_cast<std::uint16_t>(middle + 1 + (s + 1) % f.around);
            if (y > 0)
                b.triangle(middle, next, here);
            else
                b.triangle(middle, here, next);
        }
    }
}

void plane(Builder& b) {
    const glm::vec3 up(0, 1, 0);
    const std::uint16_t first = b.vertex({-0.5f, 0, -0.5f}, up);
    b.vertex({-0.5f, 0, 0.5f}, up);
    b.vertex({0.5f, 0, 0.5f}, up);
    b.vertex({0.5f, 0, -0.5f}, up);
    b.quad(first, first + 1, first + 2, first + 3);
}

}  // namespace

bool isRound(UnitMesh shape) {
    return shape == UnitMesh::Sphere || shape == UnitMesh::Cylinder || shape == UnitMesh::Capsule;
}

int detailForPixels(float pixels) {
    // Past these a facet's edge is a few pixels long, where the outline starts to show corners.
    constexpr float kFiner[kShapeDetails - 1] = {16, 64, 200};
    int detail = 0;
    // 100 pixels pass 16 and 64 but not 200, giving detail 2; exactly 64 gives 2 as well.
    while (detail < kShapeDetails - 1 && pixels >= kFiner[detail])
        ++detail;
    return detail;
}

ShapeMesh shapeMesh(UnitMesh shape, int detail) {
    ShapeMesh mesh;
    Builder b(mesh);
    // A detail out of range is brought to the nearest end, so the table is never read outside. Box
    // and Plane ignore it.
    const Facets f = kFacets[detail < 0 ? 0 : detail >= kShapeDetails ? kShapeDetails - 1 : detail];
    switch (shape) {
        case UnitMesh::Box:
            box(b);
            break;
        case UnitMesh::Sphere:
            roundBody(b, f, false);
            break;
        case UnitMesh::Cylinder:
            cylinder(b, f);
            break;
        case UnitMesh::Capsule:
            roundBody(b, f, true);
            break;
        case UnitMesh::Plane:
            plane(b);
            break;
    }
    return mesh;
}

}  // namespace gc

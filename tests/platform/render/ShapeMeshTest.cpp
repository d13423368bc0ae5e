/*
 * Checks the unit meshes that shapes are drawn from: their triangles face outward and leave no
 * gaps, round ones lie on their surface, finer details cost more vertices, and a size on screen
 * picks a detail. The tests read the raw floats of each vertex: the position in 0 to 2, the normal
 * in 3 to 5, and in 6 the end of a capsule it belongs to. Gaps are looked for by comparing places,
 * not indices, since one place may hold several vertices with different normals.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ShapeMesh.h"

namespace gc {
namespace {

// A capsule's ends pushed apart as the renderer pushes them, so its straight side shows.
constexpr float kStretch = 0.75f;

// Float 6 is 1 or -1 on a capsule, so its top at y 0.5 moves to 0.5 + 0.75 = 1.25 and its bottom
// to -1.25. On a sphere it is 0 and nothing moves.
glm::vec3 placed(const ShapeMesh& mesh, std::uint16_t i) {
    const float* v = &mesh.vertices[i * ShapeMesh::kFloatsPerVertex];
    return glm::vec3(v[0], v[1] + v[6] * kStretch, v[2]);
}

// A shape that is not closed has edges with a triangle on one side only, so it skips the edge
// check and its winding is measured against up.
struct Shape {
    const char* name;
    UnitMesh shape;
    bool closed;
};
constexpr Shape kShapes[] = {{"box", UnitMesh::Box, true},
                             {"sphere", UnitMesh::Sphere, true},
                             {"cylinder", UnitMesh::Cylinder, true},
                             {"capsule", UnitMesh::Capsule, true},
                             {"plane", UnitMesh::Plane, false}};

TEST(ShapeMesh, EveryShapeIsWoundOutwardAndClosedAtEveryDetail) {
    for (const Shape& s : kShapes)
        for (int detail = 0; detail < kShapeDetails; ++detail) {
            SCOPED_TRACE(std::string(s.name) + " at detail " + std::to_string(detail));
            const ShapeMesh mesh = shapeMesh(s.shape, detail);
            const std::size_t count = mesh.vertices.size() / ShapeMesh::kFloatsPerVertex;
            // The loops below step through whole vertices and whole triangles, so a leftover float
            // or index has to stop the test here.
            ASSERT_EQ(mesh.vertices.size() % ShapeMesh::kFloatsPerVertex, 0u);
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            ASSERT_FALSE(mesh.indices.empty());
            // Each edge, taken the way its triangle runs: a closed surface has every edge once
            // each way, so a crack (between a capsule's halves, at a seam) shows as a lone one.
            using Point = std::array<long, 3>;
            std::map<std::pair<Point, Point>, int> edges;
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                const std::uint16_t i[3] = {mesh.indices[t], mesh.indices[t + 1],
                                            mesh.indices[t + 2]};
                for (const std::uint16_t k : i)
                    ASSERT_LT(k, count);
                const glm::vec3 a = placed(mesh, i[0]), b = placed(mesh, i[1]),
                                c = placed(mesh, i[2]);
                const glm::vec3 facing = glm::cross(b - a, c - a);
                // The cross product's length is twice the triangle's area. Near zero its direction
                // means nothing, and the winding check below would depend on rounding.
                ASSERT_GT(glm::length(facing), 1e-6f) << "a triangle without area at " << t;
                // Seen from outside, counter-clockwise: its normal points away from the middle
                // (a plane's, up).
                const glm::vec3 out = s.closed ? (a + b + c) / 3.0f : glm::vec3(0, 1, 0);
                // The middle of a triangle serves as the outward direction because the closed
                // shapes lie around the origin.
                EXPECT_GT(glm::dot(facing, out), 0) << "triangle " << t << " faces inward";
                for (int e = 0; e < 3; ++e) {
                    // Vertices at one place are one point of the surface, whatever their normal.
                    auto key = [&](std::uint16_t k) {
                        // Two vertices computed separately for one place may differ in their last
                        // bits. Rounding to thousandths gives them the same key: 0.5 and 0.5000001
                        // both become 500.
                        const glm::vec3 p = placed(mesh, k) * 1000.0f;
                        return Point{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
                    };
                    // The remainder wraps the third edge back to the first corner, so the edges
                    // run 0 to 1, 1 to 2 and 2 to 0.
                    ++edges[{key(i[e]), key(i[(e + 1) % 3])}];
                }
            }
            if (!s.closed)
                continue;
            for (const auto& [edge, n] : edges) {
                EXPECT_EQ(n, 1) << "an edge run twice the same way";
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
            }
        }
}

TEST(ShapeMesh, RoundShapesLieOnTheirSurfaceWithItsNormal) {
    for (int detail = 0; detail < kShapeDetails; ++detail) {
        SCOPED_TRACE(detail);
        for (const UnitMesh shape : {UnitMesh::Sphere, UnitMesh::Capsule}) {
            const ShapeMesh mesh = shapeMesh(shape, detail);
            for (std::size_t i = 0; i < mesh.vertices.size(); i += ShapeMesh::kFloatsPerVertex) {
                const glm::vec3 p(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
                const glm::vec3 n(mesh.vertices[i + 3], mesh.vertices[i + 4], mesh.vertices[i + 5]);
                const float end = mesh.vertices[i + 6];
                EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
                // The radius is 0.5, so twice the position is already the unit normal: (0, 0.5, 0)
                // gives (0, 1, 0).
                EXPECT_NEAR(glm::distance(n, p * 2.0f), 0, 1e-5f);
                if (shape == UnitMesh::Sphere) {
                    EXPECT_EQ(end, 0);
                } else {
                    // Each half goes with its end; the equator's ring is in both.
                    EXPECT_TRUE(end == 1 || end == -1);
                    // The product is negative when a vertex lies in the half opposite its end: y
                    // -0.3 with end 1 gives -0.3. The slack admits equator vertices whose y is not
                    // exactly 0.
                    EXPECT_GE(p.y * end, -1e-5f);
                }
            }
        }
        const ShapeMesh cylinder = shapeMesh(UnitMesh::Cylinder, detail);
        for (std::size_t i = 0; i < cylinder.vertices.size(); i += ShapeMesh::kFloatsPerVertex) {
            const glm::vec3 p(cylinder.vertices[i], cylinder.vertices[i + 1],
                              cylinder.vertices[i + 2]);
            const glm::vec3 n(cylinder.vertices[i + 3], cylinder.vertices[i + 4],
                              cylinder.vertices[i + 5]);
            // Every vertex is on the top or bottom rim or cap; the side has no rows in between.
            EXPECT_NEAR(std::abs(p.y), 0.5f, 1e-5f);
            EXPECT_NEAR(glm::length(n), 1, 1e-5f);
            if (n.y == 0) {  // its side's normal points straight out
                EXPECT_NEAR(glm::distance(n, glm::vec3(p.x, 0, p.z) * 2.0f), 0, 1e-5f);
            }
        }
    }
}

TEST(ShapeMesh, FinerDetailsCostMoreVerticesAndFlatShapesHaveOne) {
    for (const UnitMesh shape : {UnitMesh::Sphere, UnitMesh::Cylinder, UnitMesh::Capsule}) {
        EXPECT_TRUE(isRound(shape));
        for (int detail = 1; detail < kShapeDetails; ++detail)
            EXPECT_GT(shapeMesh(shape, detail).vertices.size(),
                      shapeMesh(shape, detail - 1).vertices.size());
    }
    for (const UnitMesh shape : {UnitMesh::Box, UnitMesh::Plane}) {
        EXPECT_FALSE(isRound(shape));
        // Equal vertices at the lowest and the highest detail show that detail changes nothing for
        // a flat shape.
        EXPECT_EQ(shapeMesh(shape, 0).vertices, shapeMesh(shape, kShapeDetails - 1).vertices);
    }
    // A box shares each corner within a face: 4 vertices a face, 2 triangles.
    EXPECT_EQ(shapeMesh(UnitMesh::Box, 0).vertices.size(), 24u * ShapeMesh::kFloatsPerVertex);
    // 6 faces of 2 triangles with 3 corners each make 36 indices, over the 6 * 4 = 24 vertices.
    EXPECT_EQ(shapeMesh(UnitMesh::Box, 0).indices.size(), 36u);
}

TEST(ShapeMesh, DetailGrowsWithSizeOnScreen) {
    struct Case {
        float pixels;
        int detail;
    };
    // The first step is pinned closely: 15.9 pixels still get detail 0 and 16 get 1. The later
    // steps may fall anywhere above 40 up to 64, and above 150 up to 200. A huge size stays at
    // detail 3.
    const Case cases[] = {{0, 0},  {3, 0},   {15.9f, 0}, {16, 1},  {40, 1},
                          {64, 2}, {150, 2}, {200, 3},   {900, 3}, {1e9f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(detailForPixels(c.pixels), c.detail) << c.pixels << " pixels";
}

}  // namespace
}  // namespace gc

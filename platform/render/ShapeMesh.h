#pragma once

#include <cstdint>
#include <vector>

namespace gc {

// The shapes the world is built of, each at unit size about its middle: a box of edge 1, a
// sphere, a cylinder (along y) and a capsule's round ends of diameter 1 (a cylinder 1 tall), and
// a plane of 1 x 1 facing up. A capsule is a sphere split at its equator: each vertex says which
// end it belongs to, and the two halves are pushed apart along y when drawn (by `stretch` on
// each end), which leaves its ends round at any length.
enum class UnitMesh { Box, Sphere, Cylinder, Capsule, Plane };
constexpr int kUnitMeshCount = 5;

// Round shapes come in several facet counts, so that a small one on screen costs few
// vertices; flat ones have one. Detail 0 is the coarsest.
constexpr int kShapeDetails = 4;
bool isRound(UnitMesh shape);

// The detail for a round shape `pixels` across on screen.
int detailForPixels(float pixels);

// Shared vertices drawn by index: position, normal and end (-1 or 1 on a capsule's lower or
// upper half, 0 everywhere else), seven floats each.
struct ShapeMesh {
    static constexpr int kFloatsPerVertex = 7;
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;  // counter-clockwise triangles seen from outside
};
ShapeMesh shapeMesh(UnitMesh shape, int detail);

}  // namespace gc

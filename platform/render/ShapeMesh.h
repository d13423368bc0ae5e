#pragma once

#include <vector>

namespace gc {

// The shapes the world is built of, each at unit size about its middle: a box of edge 1, a
// sphere, and a cylinder (along y) of diameter 1 and height 1, and a plane of 1 x 1 facing up.
// A capsule is a cylinder between two spheres.
enum class UnitMesh { Box, Sphere, Cylinder, Plane };
constexpr int kUnitMeshCount = 4;

// Triangles as position and normal, three floats each.
std::vector<float> shapeVertices(UnitMesh shape);

}  // namespace gc

#pragma once

namespace gc {

// Where the mesh program reads each attribute: a shape's vertex, then per instance its world
// matrix (four columns from kWorld on), its colour with a capsule's stretch and its look
// (SceneMesh::look), and the vertex's place and normal on its unit shape, which its
// material's pattern is laid out on.
enum MeshAttribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kEnd = 2,
    kWorld = 3,
    kColour = 7,
    kLook = 8,
    kSurface = 9,
    kFace = 10
};

// Points attribute `index` of the bound array object at `count` floats that lie `offset`
// floats into each vertex of `stride` floats in the bound array buffer.
void floatAttribute(unsigned index, int count, int stride, int offset);

}  // namespace gc

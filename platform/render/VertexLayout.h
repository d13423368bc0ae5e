#pragma once

namespace gc {

// Where the mesh program reads each attribute: a shape's vertex, then per instance its world
// matrix (four columns from kWorld on) and its colour with a capsule's stretch.
enum MeshAttribute : unsigned { kPosition = 0, kNormal = 1, kEnd = 2, kWorld = 3, kColour = 7 };

// Points attribute `index` of the bound array object at `count` floats that lie `offset`
// floats into each vertex of `stride` floats in the bound array buffer.
void floatAttribute(unsigned index, int count, int stride, int offset);

}  // namespace gc

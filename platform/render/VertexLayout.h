#pragma once

namespace gc {

// Points attribute `index` of the bound array object at `count` floats that lie `offset`
// floats into each vertex of `stride` floats in the bound array buffer.
void floatAttribute(unsigned index, int count, int stride, int offset);

}  // namespace gc

/*
 * Turns a layout counted in floats into the byte stride and offset that OpenGL takes, one
 * attribute at a time.
 */
#include "platform/render/VertexLayout.h"

#include "platform/render/Gl.h"

namespace gc {

void floatAttribute(unsigned index, int count, int stride, int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
}

}  // namespace gc

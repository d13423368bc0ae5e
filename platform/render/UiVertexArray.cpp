/*
 * The array object and its buffer are made once, and each draw refills the buffer and draws it
 * whole.
 */
#include "platform/render/UiVertexArray.h"

#include "platform/render/Gl.h"

#include "platform/render/VertexLayout.h"

namespace gc {

UiVertexArray::UiVertexArray() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Sizes 2, 2 and 4 at offsets 0, 2 and 4 fill the eight floats of a vertex without a gap.
    floatAttribute(0, 2, kFloatsPerVertex, 0);
    floatAttribute(1, 2, kFloatsPerVertex, 2);
    floatAttribute(2, 4, kFloatsPerVertex, 4);
    glBindVertexArray(0);
}

UiVertexArray::~UiVertexArray() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiVertexArray::draw(const std::vector<float>& vertices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(), GL_STREAM_DRAW);
    // OpenGL counts vertices, not floats: 48 floats make 6 vertices, which is 2 triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kFloatsPerVertex));
    glBindVertexArray(0);
}

}  // namespace gc

#pragma once

#include <vector>

namespace gc {

// The UI's triangles, streamed each frame in the layout the picture and the text shaders both
// read: position in pixels (2 floats), picture or atlas coordinates (2), colour (4). Needs a
// current OpenGL context throughout.
class UiVertexArray {
  public:
    static constexpr int kFloatsPerVertex = 8;

    UiVertexArray();
    ~UiVertexArray();
    UiVertexArray(const UiVertexArray&) = delete;
    UiVertexArray& operator=(const UiVertexArray&) = delete;

    // Draws `vertices` as triangles with the program and textures that are bound.
    void draw(const std::vector<float>& vertices);

  private:
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace gc

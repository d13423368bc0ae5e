#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

// How a surface is shaded beyond its colour, worked out per pixel from the shape's size and
// place, so it costs no texture: facades with windows and floors (glass, brick, concrete),
// ground (a road with its markings laid out along its length and crossings at its ends, bare
// asphalt, pavement, lawn, paving) and water.
enum class MeshMaterial {
    Plain,
    Glass,
    Brick,
    Concrete,
    Road,
    Asphalt,
    Pavement,
    Lawn,
    Paving,
    Water
};
constexpr int kMeshMaterialCount = 10;

// What part of an object looks like in the window: a simple shape in a flat colour, sized, moved
// and turned in the object's own space. Several on one object make a model (a car's body, cabin
// and wheels); an object with none, and no children, is drawn as its colliders.
class MeshRenderer : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    MeshShape shape = MeshShape::Box;
    // Box: its edges. Sphere: across, in x. Capsule and cylinder: across in x, tall in y
    // (a capsule's height counts its round ends). Plane: x by z.
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};    // of the shape's middle
    glm::vec3 rotation{0.0f};  // degrees about x, then y, then z
    glm::vec4 colour{0.7f, 0.7f, 0.7f, 1.0f};
    MeshMaterial material = MeshMaterial::Plain;
    // Turned with the camera about the object's origin, whatever the object's own turn, so
    // that its front (+z) always faces the view: health bars and icons over heads.
    bool facesCamera = false;
};

}  // namespace gc

#pragma once

#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/media/MeshRenderer.h"
#include "platform/render/ShapeMesh.h"

namespace gc {

class Engine;
class SceneObject;
class StaticGeometry;

// What the desktop view shows of the running scene, gathered without any drawing so it can be
// checked headless.

// A text label that is shown and that no canvas places: on an object active in the hierarchy,
// enabled.
struct LabelLine {
    std::string objectName;
    std::string text;
    float fontSize = 24;
};
std::vector<LabelLine> visibleLabels(const Engine& engine);

// A unit mesh to draw, for each object active in the hierarchy: its enabled mesh renderers, or
// for an object without any, its enabled colliders at their size and centre, coloured by the
// object's tag (triggers are places, not things, and stay unseen). Live particles are small
// sparks at their world positions, shrinking with age.
// A mesh that faces the camera takes `cameraTurn` (the camera's own axes in the world) in place
// of its object's turn.
struct SceneMesh {
    UnitMesh shape = UnitMesh::Box;
    glm::mat4 world{1.0f};  // the unit shape to the world
    glm::vec3 colour{0.0f};
    // A capsule's ends are pushed this far apart from its middle, in its width: its world takes
    // its width along y too, so that the ends stay round.
    float stretch = 0;
    MeshMaterial material = MeshMaterial::Plain;

    // A sphere holding the whole shape, for culling.
    glm::vec3 centre() const { return glm::vec3(world[3]); }
    float radius() const;
    // The middle of its three sizes: how wide it looks from most sides, so that a long thin
    // post counts as thin (a plane has no height).
    float width() const;
    // What its material's shading needs: the shape's size along its own axes, and the
    // material's number plus a fraction below 1 that stays with its place, so that two
    // buildings alike in size and material still differ.
    glm::vec4 look() const;
};
// The shapes of the objects shown, but for `leftOut`'s own; what lies under static geometry
// is left out too: see staticGroups.
std::vector<SceneMesh> sceneMeshes(const Engine& engine, const glm::mat3& cameraTurn,
                                   const SceneObject* leftOut = nullptr);

// A soft shadow to lay on the ground: the unit plane to the world, and how dark its middle is.
struct GroundSpot {
    glm::mat4 world{1.0f};
    float darkness = 0;
};
// One for each enabled ground shadow active in the hierarchy with something below it; it
// spreads as its object rises.
std::vector<GroundSpot> groundSpots(const Engine& engine);

// The objects active in the hierarchy that carry enabled static geometry, the outermost ones
// only, and for one of them every mesh below it, street furniture included, as sceneMeshes
// would gather them.
std::vector<const StaticGeometry*> staticGroups(const Engine& engine);
std::vector<SceneMesh> staticMeshes(const StaticGeometry& group);

// Where the world is seen from: the active camera, or without one a fixed view above and
// behind the origin.
struct ViewPoint {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::mat3 turn{1.0f};  // the view's right, up and back in the world
    float zoom = 1;        // the projection's vertical scale

    // How many pixels of a view `viewportHeight` tall a ball at `centre` covers across.
    float pixelsAcross(glm::vec3 centre, float radius, float viewportHeight) const;
    // A camera's view is a mirror's (+x on the right looking along +z): the sides of the
    // shapes that face it are wound clockwise on the screen, not counter-clockwise.
    bool mirrored() const;
};
ViewPoint viewPoint(float aspect);

// A steady colour for a tag, so the same kind of object looks the same in every frame.
glm::vec3 tagColour(const std::string& tag);

}  // namespace gc

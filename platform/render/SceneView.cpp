/*
 * Turns the running scene into plain lists a renderer can draw from: the view's matrices, label
 * lines, unit shapes with world matrices, and shadow spots. The mesh and shadow functions walk the
 * object tree through walkActive, and addObject decides which components stand for an object.
 * Enabled static geometry divides the work: sceneMeshes stops at the objects staticGroups returns,
 * and staticMeshes gathers what lies at and below one of them, so the two don't overlap. viewPoint
 * comes first in a frame, since its turn is what sceneMeshes needs for meshes that face the
 * camera. Each call reads the scene afresh and keeps nothing for the next.
 */
#include "platform/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/camera/Camera.h"
#include "platform/character/Figure.h"
#include "platform/core/Engine.h"
#include "platform/effects/GroundShadow.h"
#include "platform/media/MeshParts.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/StaticGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicles/Wheel.h"

namespace gc {

namespace {
// The UI draws it where its layout puts it.
bool onCanvas(const SceneObject& o) {
    // False for an object with no UiRect, and also for one whose rect has no canvas, so a label
    // there still gets its line.
    const UiRect* r = o.getComponent<UiRect>();
    return r && r->canvas();
}
}  // namespace

ViewPoint viewPoint(float aspect) {
    if (const Camera* camera = Camera::active()) {
        // The upper 3x3 of a view matrix holds the camera's axes as rows. Transposing it makes
        // them columns, which undoes the turn as long as the view carries no scale.
        const glm::mat4 view = camera->view(), projection = camera->projection(aspect);
        return {projection * view, camera->position(), glm::transpose(glm::mat3(view)),
                projection[1][1]};
    }
    // Above and behind the hero's start, looking ahead: the start of most levels is in sight.
    const glm::vec3 eye(0.0f, 10.0f, -28.0f), target(0.0f, 0.0f, 12.0f);
    // lookAt gives a right-handed view, so mirrored() is false for this fallback whatever an
    // active camera would answer.
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(55.0f), aspect, 0.5f, 1500.0f);
    return {projection * view, eye, glm::transpose(glm::mat3(view)), projection[1][1]};
}

float ViewPoint::pixelsAcross(glm::vec3 centre, float radius, float viewportHeight) const {
    // The clip w is the distance ahead in a perspective, 1 in an orthographic view.
    const float w = viewProjection[0][3] * centre.x + viewProjection[1][3] * centre.y +
                    viewProjection[2][3] * centre.z + viewProjection[3][3];
    // The ball is 2 * radius across and clip space is 2 tall, so the twos cancel. Radius 1 at w =
    // 20 with zoom 1.92 in a view 1080 tall gives about 104 pixels. Behind the eye w is negative,
    // and the floor turns that into a huge size rather than a negative one.
    return radius * zoom * viewportHeight / std::max(w, 1e-3f);
}

bool ViewPoint::mirrored() const {
    return glm::determinant(turn) < 0;
}

std::vector<LabelLine> visibleLabels(const Engine& engine) {
    std::vector<LabelLine> lines;
    for (const TextLabel* label : engine.componentsOf<TextLabel>()) {
        const SceneObject& o = label->object();
        if (label->enabled() && o.activeInHierarchy() && !onCanvas(o))
            lines.push_back({o.name(), label->text, label->fontSize});
    }
    return lines;
}

glm::vec3 tagColour(const std::string& tag) {
    if (tag.empty())
        return {0.42f, 0.45f, 0.55f};
    // FNV-1a rather than std::hash, which differs between standard libraries.
    std::uint32_t hash = 2166136261u;
    // The cast to unsigned char matters: where char is signed, a byte above 127 would be
    // sign-extended and give another colour than where it is unsigned.
    for (char c : tag)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A hue from the hash, kept bright enough to read against the dusk.
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    // Rises and falls between 0 and 1 as the hue crosses each pair of sectors. A hash with
    // remainder 90 gives hue 1.5 and x = 0.5, so case 1 yields (0.5, 1, 0) and the result is (0.6,
    // 0.95, 0.25).
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    glm::vec3 rgb;
    switch (static_cast<int>(hue)) {
        case 0:
            rgb = {1, x, 0};
            break;
        case 1:
            rgb = {x, 1, 0};
            break;
        case 2:
            rgb = {0, 1, x};
            break;
        case 3:
            rgb = {0, x, 1};
            break;
        case 4:
            rgb = {x, 0, 1};
            break;
        default:
            rgb = {1, 0, x};
            break;
    }
    // Keeps each channel between 0.25 and 0.95, so no tag comes out black or fully saturated.
    return glm::vec3(0.25f) + rgb * 0.7f;
}

float SceneMesh::radius() const {
    // The unit shapes fit in a unit cube (a capsule's is longer by its stretch), whose corners
    // are this far out once scaled.
    const float tall = 1 + 2 * stretch;
    // Half the diagonal of the scaled box, from the squared lengths of its axes, which holds while
    // they are perpendicular. A capsule 1 across and 3 tall has stretch 1, so tall is 3 and the
    // radius is 0.5 * sqrt(1 + 9 + 1), about 1.66.
    return 0.5f * std::sqrt(glm::dot(glm::vec3(world[0]), glm::vec3(world[0])) +
                            tall * tall * glm::dot(glm::vec3(world[1]), glm::vec3(world[1])) +
                            glm::dot(glm::vec3(world[2]), glm::vec3(world[2])));
}

float SceneMesh::width() const {
    const float tall = shape == UnitMesh::Plane ? 0 : 1 + 2 * stretch;
    float sizes[] = {glm::length(glm::vec3(world[0])), tall * glm::length(glm::vec3(world[1])),
                     glm::length(glm::vec3(world[2]))};
    // Sorted, the middle entry is the answer. A post 0.2 by 6 by 0.2 gives 0.2; a plane 10 by 4
    // enters as 0, 4, 10 and gives 4.
    std::sort(std::begin(sizes), std::end(sizes));
    return sizes[1];
}

glm::vec4 SceneMesh::look() const {
    const glm::vec3 size(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                         glm::length(glm::vec3(world[2])));
    // Whole decimetres, so that the shading of a still thing never flickers with rounding.
    const glm::ivec3 at(glm::round(centre() * 10.0f));
    std::uint32_t hash = 2166136261u;
    for (int axis = 0; axis < 3; ++axis)
        hash = (hash ^ static_cast<std::uint32_t>(at[axis])) * 16777619u;
    // Multiplication carries only upwards, so the low bits have seen little of the input. Folding
    // the high half down spreads neighbouring places better over the remainder taken next.
    hash ^= hash >> 15;
    // At most 0.999, so adding it never reaches the next material's whole number.
    const float variation = static_cast<float>(hash % 1000u) / 1000.0f;
    return {size, static_cast<float>(material) + variation};
}

namespace {

// `at` places the shape's middle; a capsule's size is across in x and tall in y.
void addShape(MeshShape shape, const glm::mat4& at, glm::vec3 size, glm::vec3 colour,
              std::vector<SceneMesh>& out, MeshMaterial material = MeshMaterial::Plain) {
    // Unit shapes are one across, so scaling by the full size is enough for all but the capsule,
    // whose ends would be squashed by a plain stretch along y.
    switch (shape) {
        case MeshShape::Box:
            out.push_back({UnitMesh::Box, glm::scale(at, size), colour, 0, material});
            break;
        case MeshShape::Sphere:
            out.push_back({UnitMesh::Sphere, glm::scale(at, size), colour, 0, material});
            break;
        case MeshShape::Cylinder:
            out.push_back({UnitMesh::Cylinder, glm::scale(at, size), colour, 0, material});
            break;
        case MeshShape::Plane:
            out.push_back({UnitMesh::Plane, glm::scale(at, size), colour, 0, material});
            break;
        case MeshShape::Capsule: {
            // The part between the round ends. A capsule 0.8 across and 2 tall has 1.2 of it and a
            // stretch of 0.75, and 0.8 * (1 + 2 * 0.75) is 2 again. One shorter than its width
            // becomes a ball, and zero width skips the division.
            const float straight = std::max(size.y - size.x, 0.0f);
            const float stretch = size.x > 0 ? 0.5f * straight / size.x : 0.0f;
            out.push_back({UnitMesh::Capsule, glm::scale(at, {size.x, size.x, size.z}), colour,
                           stretch, material});
            break;
        }
    }
}

void addCollider(const Collider& c, const glm::mat4& world, glm::vec3 colour,
                 std::vector<SceneMesh>& out) {
    // The centre is in the object's own space, so it turns and scales with the object. A collider
    // of none of the kinds tested below adds nothing.
    const glm::mat4 at = glm::translate(world, c.center);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c))
        addShape(MeshShape::Box, at, box->size, colour, out);
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        addShape(MeshShape::Sphere, at, glm::vec3(sphere->radius * 2), colour, out);
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        addShape(MeshShape::Capsule, at,
                 {capsule->radius * 2, capsule->height, capsule->radius * 2}, colour, out);
}

void addMesh(const MeshRenderer& m, const glm::mat4& world, std::vector<SceneMesh>& out) {
    glm::mat4 at = glm::translate(world, m.offset);
    // Each call multiplies on the right, so a point is turned about x first, then y, then z, and
    // moved by the offset last. Swapping these lines changes how any mesh turned about more than
    // one axis stands.
    at = glm::rotate(at, glm::radians(m.rotation.z), {0, 0, 1});
    at = glm::rotate(at, glm::radians(m.rotation.y), {0, 1, 0});
    at = glm::rotate(at, glm::radians(m.rotation.x), {1, 0, 0});
    glm::vec3 size = m.size;
    // Round shapes keep one width across.
    if (m.shape == MeshShape::Sphere)
        size = glm::vec3(size.x);
    else if (m.shape == MeshShape::Capsule || m.shape == MeshShape::Cylinder)
        size.z = size.x;
    addShape(m.shape, at, size, glm::vec3(m.colour), out, m.material);
}

// The object's place and size, turned as the camera is.
glm::mat4 facingCamera(const glm::mat4& world, const glm::mat3& cameraTurn) {
    glm::mat4 out(cameraTurn);
    // A camera's turn may be mirrored; a shape turned by it would be mirrored too, and with
    // its winding reversed the far sides would be the ones drawn.
    if (glm::determinant(cameraTurn) < 0)
        out[2] = -out[2];
    // Only the lengths of the object's axes are taken, which drops its own turn and keeps its
    // scale. This must follow the flip above, which works on unit axes.
    for (int axis = 0; axis < 3; ++axis)
        out[axis] *= glm::length(glm::vec3(world[axis]));
    out[3] = world[3];
    return out;
}

// Sparks shrink as they age, so they fade out without blending.
void addParticles(const ParticleEffect& effect, std::vector<SceneMesh>& out) {
    constexpr float kSparkSize = 0.25f;
    const glm::vec3 spark(1.0f, 0.75f, 0.3f);
    // The floor keeps a lifetime of zero from dividing by zero below.
    const float lifetime = std::max(effect.lifetime, 1e-3f);
    for (const ParticleEffect::Particle& p : effect.particles()) {
        // A spark aged 1.5 of a lifetime of 2 is a quarter of full size, 0.0625. One at or past
        // its lifetime gets 0 and is skipped.
        const float size = kSparkSize * std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
        if (size > 0)
            out.push_back({UnitMesh::Box,
                           glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size)),
                           spark});
    }
}

void addParts(const MeshParts& parts, const glm::mat4& world, std::vector<SceneMesh>& out) {
    // The size is in p.local, hence the unit size here. A capsule part therefore gets no stretch,
    // and its proportions come from the matrix alone.
    for (const MeshParts::Part& p : parts.parts())
        addShape(p.shape, world * p.local, glm::vec3(1), p.colour, out);
}

// One object's own meshes.
void addObject(const SceneObject& o, const glm::mat3& cameraTurn, std::vector<SceneMesh>& out) {
    const glm::mat4 world = o.transform().worldMatrix();
    // Set by a mesh renderer or figure even when disabled, so hiding a model doesn't bring out its
    // colliders in its place. Particles and mesh parts leave it as it is.
    bool modelled = false;
    for (const auto& component : o.components())
        if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get()))
            addParticles(*effect, out);
        else if (const auto* m = dynamic_cast<const MeshRenderer*>(component.get())) {
            modelled = true;
            if (m->enabled())
                addMesh(*m, m->facesCamera ? facingCamera(world, cameraTurn) : world, out);
        } else if (const auto* figure = dynamic_cast<const Figure*>(component.get())) {
            modelled = true;
            if (figure->enabled())
                for (const FigurePart& part : figure->parts())
                    addShape(part.shape, world * part.at, part.size, part.colour, out);
        } else if (const auto* parts = dynamic_cast<const MeshParts*>(component.get())) {
            if (parts->enabled())
                addParts(*parts, world, out);
        }
    // A fighter's model hangs below its body, on a figure of its own.
    if (modelled || o.childCount() > 0)
        return;
    const glm::vec3 colour = tagColour(o.tag());
    for (const auto& component : o.components())
        if (const auto* c = dynamic_cast<const Collider*>(component.get());
            c && c->enabled() && !c->isTrigger)
            addCollider(*c, world, colour, out);
}

// A disabled group counts as none: its objects are then gathered one by one by sceneMeshes, and a
// group nested below it can still be found by staticGroups.
const StaticGeometry* staticGroupOn(const SceneObject& o) {
    const auto* g = o.getComponent<StaticGeometry>();
    return g && g->enabled() ? g : nullptr;
}

// Depth first over what is active; `visit` says whether to go on below an object.
template <class Visit>
void walkActive(const SceneObject& o, const Visit& visit) {
    // Testing activeSelf is enough because an inactive parent ends the walk before its children.
    // It relies on the starting object's own ancestors being active, as they are for a root or a
    // group found by staticGroups.
    if (!o.activeSelf() || !visit(o))
        return;
    for (const auto& child : o.children())
        walkActive(*child, visit);
}

}  // namespace

std::vector<SceneMesh> sceneMeshes(const Engine& engine, const glm::mat3& cameraTurn,
                                   const SceneObject* leftOut) {
    std::vector<SceneMesh> meshes;
    for (const SceneObject* root : engine.roots())
        walkActive(*root, [&](const SceneObject& o) {
            if (staticGroupOn(o))
                return false;
            // Comes before addObject reads the world matrix, and before the walk goes on to the
            // children; anything it moved later would be missed in this gathering.
            if (const Wheel* wheel = o.getComponent<Wheel>())
                wheel->catchUp();
            // Leaves out this object's own shapes only; the walk still goes on to its children.
            if (&o != leftOut)
                addObject(o, cameraTurn, meshes);
            return true;
        });
    return meshes;
}

std::vector<GroundSpot> groundSpots(const Engine& engine) {
    // Just clear of the ground, and of the city's kerbs, which are drawn 10 cm over the street
    // that its people stand on.
    constexpr float kLift = 0.11f;
    std::vector<GroundSpot> spots;
    for (const SceneObject* root : engine.roots())
        walkActive(*root, [&](const SceneObject& o) {
            if (staticGroupOn(o))
                return false;
            const auto* shadow = o.getComponent<GroundShadow>();
            if (!shadow || !shadow->enabled())
                return true;
            const GroundShadow::Spot spot = shadow->spot();
            // Written as a negation so that a strength that is not a number is dropped along with
            // zero and below.
            if (!(spot.strength > 0))
                return true;
            const float height = std::max(o.transform().position().y - spot.ground.y, 0.0f);
            // At fadeHeight above the ground the spot is 1.6 times its size, at half of it 1.3
            // times, and it goes on growing beyond.
            const float spread = 1 + 0.6f * height / std::max(shadow->fadeHeight, 1e-3f);
            glm::vec3 ahead = o.transform().forward();
            ahead.y = 0;
            // The angle about y that turns +z to the flattened heading. An object facing straight
            // up or down has no heading left, so it gets 0 rather than one made of rounding noise.
            const float heading = glm::length(ahead) > 1e-4f ? std::atan2(ahead.x, ahead.z) : 0.0f;
            glm::mat4 world = glm::translate(glm::mat4(1.0f), spot.ground + glm::vec3(0, kLift, 0));
            world = glm::rotate(world, heading, {0, 1, 0});
            // Scaled before it is turned, so size.x lies across the heading and size.y along it.
            world = glm::scale(world, glm::vec3(shadow->size.x, 1, shadow->size.y) * spread);
            spots.push_back({world, spot.strength});
            return true;
        });
    return spots;
}

std::vector<const StaticGeometry*> staticGroups(const Engine& engine) {
    std::vector<const StaticGeometry*> groups;
    for (const SceneObject* root : engine.roots())
        walkActive(*root, [&](const SceneObject& o) {
            const StaticGeometry* g = staticGroupOn(o);
            if (g)
                groups.push_back(g);
            // Stops at the group found, so one nested inside it isn't listed as well and its
            // meshes aren't gathered twice.
            return !g;
        });
    return groups;
}

std::vector<SceneMesh> staticMeshes(const StaticGeometry& group) {
    std::vector<SceneMesh> meshes;
    // Turned with nothing: what faces the camera has no place in a merged mesh.
    walkActive(group.object(), [&](const SceneObject& o) {
        // Unlike in sceneMeshes there is no test for static geometry here, so a group nested below
        // adds its meshes to this one.
        addObject(o, glm::mat3(1.0f), meshes);
        return true;
    });
    return meshes;
}

}  // namespace gc

#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class Figure;
class MeshRenderer;
class RigidBody;

// What a player reads off a fighter in a fight: a blow that lands flashes its figure, leans it
// away and knocks its body back for a moment, during which its own steering waits; an attack
// coming shows as a lean back that warms its colour, and the blow as a lunge; defeated, the
// figure falls on its back and stays down.
//
// The figure is the child that carries the fighter's meshes or jointed figure, so that it leans and
// falls while the body stays upright on its capsule. Without one the fighter still flashes and is
// knocked back. Poses play out in a sequence that runs only while one is under way.
class FighterFigure : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> figure;
    glm::vec4 flashColour{1.0f, 1.0f, 1.0f, 1.0f};
    float flashTime = 0.12f;  // seconds
    float flinchAngle = 20;   // degrees leaned away from a blow
    float flinchTime = 0.3f;  // seconds, and how long its steering waits
    float knockBack = 1.5f;   // metres a second, away from the blow
    glm::vec4 windUpColour{1.0f, 0.85f, 0.1f, 1.0f};
    float windUpAngle = 18;  // degrees leaned back, at the end of a wind-up
    float lungeAngle = 15;   // degrees leaned in, as the blow goes
    float lungeTime = 0.2f;
    float fallTime = 0.45f;

    // Readable state.
    int blowsTaken = 0;
    bool fallen = false;

    // A blow from a fighter standing at `from` landed.
    void takeBlow(const glm::vec3& from);
    // An attack of its own is on its way, landing in `seconds`; the blow goes with lunge().
    void windUp(float seconds);
    void cancelWindUp();
    void lunge();
    void fallDown();

    // Knocked back: the fighter's own steering leaves its body alone.
    bool staggered() const;

  private:
    struct Tint {
        Ref<MeshRenderer> mesh;
        glm::vec4 colour;
    };

    void animate();
    Sequence pose();
    bool posing(double now) const;
    void show(double now);
    void findMeshes();
    static bool under(double now, double start, float length) {
        return start >= 0 && now >= start && now < start + length;
    }

    std::vector<Tint> meshes_;
    std::vector<Ref<Figure>> figures_;
    bool meshesFound_ = false;
    bool animating_ = false;
    double flashEnds_ = -1;
    double flinchStarts_ = -1;
    float flinchLean_ = 0;      // degrees forward: a blow from behind leans it in, from ahead back
    glm::vec3 figureAt_{0.0f};  // the figure's own place, which a fall lifts off the ground
    double windUpStarts_ = -1, windUpEnds_ = -1;
    double lungeStarts_ = -1;
    double fallStarts_ = -1;
    ComponentCache<RigidBody> body_;
};

}  // namespace gc

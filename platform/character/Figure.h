#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/character/FigurePose.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"

namespace gc {

class Animator;
class ComponentRegistry;
class EnemyBehaviour;
class FighterFigure;
class HealthComponent;
class HeroController;
class RigidBody;
class Transform;

// How a figure stands when nothing says otherwise: on its feet, moved by what happens to it,
// or held in one place (at a wheel, on a saddle, in flight).
// Read and written by scene files as "moving", "sitting", "riding" and "flying".
enum class FigureStance { Moving, Sitting, Riding, Flying };

// A person drawn as a jointed figure of simple shapes about its object's origin (its feet),
// facing the object's +z. It takes its cues from the fighter it stands for: its own object, or
// its parent when its object is only the drawing (the child a fighter figure leans and lays
// down). Each frame it takes its action from what the fighter does and eases its joints toward
// that action's pose: walking and running by how fast it goes over the ground, jumping while
// off it, a punch at each blow thrown, guard while an enemy squares up and a drawn-back fist while
// it winds up, a flinch at each hit its health takes, a fall to lie where it died, and the rope
// poses while the animator's "rope_fly_lumo" or "rope_pull_lumo" is raised. All of it stands
// still with the time scale at 0.
class Figure : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float height = 1.8f;
    glm::vec4 skin{0.93f, 0.76f, 0.6f, 1};
    glm::vec4 hair{0.2f, 0.13f, 0.08f, 1};
    glm::vec4 top{0.5f, 0.5f, 0.55f, 1};
    glm::vec4 bottom{0.2f, 0.2f, 0.22f, 1};
    glm::vec4 shoes{0.08f, 0.07f, 0.07f, 1};
    FigureStance stance = FigureStance::Moving;
    // Every part mixed this far (0 to 1) toward the tint: a flash, a warming.
    glm::vec4 tint{1.0f};
    float tintAmount = 0;

    // Readable state.
    FigureAction action = FigureAction::Idle;
    float groundSpeed = 0;  // metres a second, smoothed

    // The shapes to draw now, in the object's own space; the pose catches up first.
    std::vector<FigurePart> parts() const;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    SceneObject& fighter();
    int blowsThrown(SceneObject& fighter);
    bool laidDownByFighter(SceneObject& fighter);
    FigureAction chooseAction(SceneObject& fighter, float vertical);
    // Returns the vertical speed.
    float measureMotion(SceneObject& fighter, float seconds);

    // The fighter it stands for, as of these components.
    SceneObject* fighter_ = nullptr;
    const SceneObject* fighterParent_ = nullptr;
    std::uint64_t ownVersion_ = 0, parentVersion_ = 0;

    // The pose eases toward its moment's only when drawn: nothing but the look depends on it,
    // and headless nothing looks.
    mutable FigurePose pose_;
    FigureMoment moment_;
    float ease_ = 12;
    mutable float unposed_ = 0;  // seconds since the pose last caught up
    float phase_ = 0;
    float fallen_ = 0;  // through the fall, 0 to 1 and on
    int punchSide_ = 1;
    glm::vec3 lastPosition_{0.0f};
    const Transform* measured_ = nullptr;  // whose place lastPosition_ is, as of which change
    std::uint64_t measuredAt_ = 0;
    float easedFor_ = -1, eased_ = 0;  // how far groundSpeed eases in a frame of that length
    float lastHealth_ = 0;
    int lastBlows_ = 0;
    float punchLeft_ = 0, hitLeft_ = 0;  // seconds

    ComponentCache<HealthComponent> health_;
    ComponentCache<HeroController> hero_;
    ComponentCache<EnemyBehaviour> enemy_;
    ComponentCache<FighterFigure> fighterFigure_;
    ComponentCache<Animator> animator_;
    ComponentCache<RigidBody> body_;
};

}  // namespace gc

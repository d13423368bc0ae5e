#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/media/MeshRenderer.h"

namespace gc {

// What a figure is doing, which chooses its pose. Read by scripts as "idle", "walk", "run",
// "jump", "punch", "guard", "windup", "hit", "fall", "rope", "pull", "sit", "ride" and "fly".
enum class FigureAction {
    Idle,
    Walk,
    Run,
    Jump,
    Punch,
    Guard,
    WindUp,
    Hit,
    Fall,
    Rope,
    Pull,
    Sit,
    Ride,
    Fly
};

// The turn of each joint, in radians, and how the body is carried, in metres, for a figure
// 1.8 m tall. Index 0 is the left side (-x), 1 the right (+x). Positive turns swing a limb
// forward (+z), raise an arm out to its side, bend an elbow forward and a knee back.
struct FigurePose {
    float tip = 0;    // the whole body falling back about its feet
    float pitch = 0;  // the body leaning forward about its hips, as in flight
    float drop = 0;   // the hips lowered
    float lean = 0;   // the chest forward over the hips
    float twist = 0;  // the chest turned to its right
    float shoulder[2] = {0, 0};
    float shoulderOut[2] = {0, 0};
    float elbow[2] = {0, 0};
    float hip[2] = {0, 0};
    float knee[2] = {0, 0};

    // Each joint moved `amount` (0 to 1) of the way from this pose to `to`.
    FigurePose towards(const FigurePose& to, float amount) const;
};

// Where an action's pose stands at `phase` radians of its cycle (a walk's steps) or `progress`
// from 0 to 1 through it (a punch's), at `speed` metres a second (how far a flight leans).
// `side` says which arm punches: 0 left, 1 right. A fall lays the body down only `bySelf`:
// something else may lay the figure's object down.
struct FigureMoment {
    FigureAction action = FigureAction::Idle;
    float phase = 0;
    float progress = 0;
    float speed = 0;
    int side = 1;
    bool bySelf = true;
};
FigurePose poseFor(const FigureMoment& moment);

struct FigureLook {
    float height = 1.8f;
    glm::vec3 skin{0.93f, 0.76f, 0.6f};
    glm::vec3 hair{0.2f, 0.13f, 0.08f};
    glm::vec3 top{0.5f, 0.5f, 0.55f};
    glm::vec3 bottom{0.2f, 0.2f, 0.22f};
    glm::vec3 shoes{0.08f, 0.07f, 0.07f};
};

// One shape of a figure: `at` places its middle and turns it in the figure's own space (feet at
// the origin, facing +z); size as a mesh renderer's.
struct FigurePart {
    MeshShape shape = MeshShape::Box;
    glm::mat4 at{1.0f};
    glm::vec3 size{1.0f};
    glm::vec3 colour{1.0f};
};
std::vector<FigurePart> figureParts(const FigurePose& pose, const FigureLook& look);

}  // namespace gc

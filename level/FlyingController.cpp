/*
 * Moves a flying object once a frame from the input axes and the view's orientation, then turns it
 * to the view's heading. onFrame builds the wanted step in metres, and slide shortens or bends it
 * against the physics world, returning a position without moving the object. The floor at
 * groundHeight is applied afterwards, so it holds whatever the sweep returned.
 */
#include "level/FlyingController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
constexpr float kSkin = 0.02f;  // kept from a surface, so the next sweep starts in the open
constexpr int kSlides = 3;      // a move, then along one surface, then along a second (a corner)
}  // namespace

void FlyingController::onFrame() {
    if (!view)
        return;
    const float dt = Time::frameTime();
    if (dt <= 0)
        return;
    const ActionMap& actions = InputState::current().actions();
    const Transform& eye = view->transform();
    const glm::vec3 forward = eye.forward();
    const glm::vec3 right = eye.rotation() * glm::vec3(1, 0, 0);
    glm::vec3 move = forward * actions.axis(Axis::MoveY) + right * actions.axis(Axis::MoveX);
    // Forward and right are at right angles, so both axes at 1 give a length of about 1.41.
    // Shorter moves are left alone, which keeps a half-pushed stick slow.
    if (glm::length(move) > 1)
        move = glm::normalize(move);
    const float climb =
        (actions.held(Button::Jump) ? 1.0f : 0.0f) - (actions.held(Button::Descend) ? 1.0f : 0.0f);
    Transform& self = object().transform();
    glm::vec3 to =
        slide(self.position(), (move * speed + glm::vec3(0, climb * climbSpeed, 0)) * dt);
    to.y = std::max(to.y, groundHeight);
    self.setPosition(to);
    self.setEulerAngles({0, eye.eulerAngles().y, 0});
}

glm::vec3 FlyingController::slide(const glm::vec3& from, glm::vec3 move) const {
    const glm::vec3 lift(0, bodyHeight, 0);
    glm::vec3 at = from + lift;
    const PhysicsWorld& world = PhysicsWorld::current();
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(move);
        if (length < 1e-5f)
            break;
        const glm::vec3 direction = move / length;
        const auto hit =
            world.sphereCast(at, direction, radius, length + kSkin, ~ignoredLayers, &object());
        if (!hit) {
            at += move;
            break;
        }
        // A surface nearer than kSkin gives 0 rather than a step backwards.
        const float travel = std::max(0.0f, hit->distance - kSkin);
        at += direction * travel;
        // What is left goes along the surface met.
        move = direction * (length - travel);
        // Taking out the part along the normal keeps the ball from pushing into the surface: with
        // 0.5 m left at 45 degrees to a wall, about 0.35 m runs along it. Head-on, nothing is left
        // and the next pass ends the loop.
        move -= hit->normal * glm::dot(move, hit->normal);
    }
    return at - lift;
}

void FlyingController::describe(ComponentRegistry& registry) {
    registry.describe<FlyingController>("FlyingController")
        .field("view", &FlyingController::view)
        .field("speed", &FlyingController::speed)
        .field("climbSpeed", &FlyingController::climbSpeed)
        .field("groundHeight", &FlyingController::groundHeight)
        .field("radius", &FlyingController::radius)
        .field("bodyHeight", &FlyingController::bodyHeight)
        .field("ignoredLayers", &FlyingController::ignoredLayers);
}

}  // namespace gc

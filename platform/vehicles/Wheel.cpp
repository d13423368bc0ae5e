#include "platform/vehicles/Wheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/vehicles/AIVehicle.h"

namespace gc {

namespace {

// Further than this in a frame the vehicle was placed, not driven.
constexpr float kPlacedDistance = 5;
// Slower than this, turning on the spot says nothing of the steer.
constexpr float kSteerSpeed = 0.3f;  // metres a second

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Wheel::onFirstFrame() {
    if (const SceneObject* vehicle = object().parent()) {
        lastPosition_ = vehicle->transform().position();
        lastForward_ = flat(vehicle->transform().forward());
    }
}

float Wheel::steerFromTurning(float along, float turned) const {
    // A wheel `base` ahead of the axle that holds its line turns the vehicle about a point
    // level with that axle: tan(steer) = base * turn rate / speed.
    const float base = 2 * std::abs(object().transform().localPosition().z);
    if (std::abs(along) < kSteerSpeed * Time::frameTime() || base <= 0)
        return steer * std::exp(-Time::frameTime() * 4);
    const float angle = glm::degrees(std::atan(base * turned / along));
    return std::clamp(angle, -maxSteerAngle, maxSteerAngle);
}

void Wheel::onFrame() {
    const float seconds = Time::frameTime();
    const SceneObject* vehicle = object().parent();
    if (seconds <= 0 || !vehicle)
        return;
    const glm::vec3 position = vehicle->transform().position();
    const glm::vec3 forward = flat(vehicle->transform().forward());
    glm::vec3 moved = position - lastPosition_;
    if (glm::length(moved) > kPlacedDistance)
        moved = glm::vec3(0.0f);
    const float along = glm::dot(moved, forward);
    // Turned to the right (+x of a vehicle facing +z) is positive.
    const float turned = std::asin(std::clamp(glm::cross(lastForward_, forward).y, -1.0f, 1.0f));
    lastPosition_ = position;
    lastForward_ = forward;

    const float was = rolled, wasSteer = steer;
    if (radius > 0)
        rolled = std::fmod(rolled + glm::degrees(along / radius), 360.0f);
    if (steers) {
        const AIVehicle* driven = vehicle_.of(*vehicle);
        steer = driven && driven->drivingStatus == AIVehicle::kDrivenByPlayer
                    ? driven->steering
                    : steerFromTurning(along, turned);
    }
    if (rolled != was || steer != wasSteer)
        object().transform().setLocalEulerAngles({rolled, steer, 0});
}

void Wheel::describe(ComponentRegistry& registry) {
    registry.describe<Wheel>("Wheel")
        .field("radius", &Wheel::radius)
        .field("steers", &Wheel::steers)
        .field("maxSteerAngle", &Wheel::maxSteerAngle)
        .state("rolled", &Wheel::rolled)
        .state("steer", &Wheel::steer);
}

}  // namespace gc

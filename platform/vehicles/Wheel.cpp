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

// Faster than this the vehicle was placed, not driven.
constexpr float kPlacedSpeed = 250;  // metres a second
// Slower than this, turning on the spot says nothing of the steer.
constexpr float kSteerSpeed = 0.3f;  // metres a second

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// How far a vehicle went along its way between two looks, taking the way as an arc that turned
// it by `turned` radians: looks far apart see a chord, not the road driven.
float alongArc(glm::vec3 moved, glm::vec3 wasForward, glm::vec3 forward, float turned) {
    glm::vec3 middle = flat(wasForward + forward);
    if (middle == glm::vec3(0.0f))
        middle = forward;
    const float half = turned / 2;
    const float arcOverChord = std::abs(half) > 1e-4f ? half / std::sin(half) : 1;
    return glm::dot(moved, middle) * arcOverChord;
}

}  // namespace

void Wheel::onFirstFrame() {
    if (const SceneObject* vehicle = object().parent()) {
        lastPosition_ = vehicle->transform().position();
        lastForward_ = flat(vehicle->transform().forward());
    }
    lookedAt_ = Time::time();
}

float Wheel::steerFromTurning(float along, float turned, float seconds) const {
    // A wheel `base` ahead of the axle that holds its line turns the vehicle about a point
    // level with that axle: tan(steer) = base * turn / distance.
    const float base = 2 * std::abs(object().transform().localPosition().z);
    if (std::abs(along) < kSteerSpeed * seconds || base <= 0)
        return steer_ * std::exp(-seconds * 4);
    const float angle = glm::degrees(std::atan(base * turned / along));
    return std::clamp(angle, -maxSteerAngle, maxSteerAngle);
}

void Wheel::catchUp() const {
    const double now = Time::time();
    const float seconds = static_cast<float>(now - lookedAt_);
    const SceneObject* vehicle = object().parent();
    if (seconds <= 0 || !vehicle)
        return;
    lookedAt_ = now;
    const glm::vec3 position = vehicle->transform().position();
    const glm::vec3 forward = flat(vehicle->transform().forward());
    glm::vec3 moved = position - lastPosition_;
    if (glm::length(moved) > kPlacedSpeed * seconds)
        moved = glm::vec3(0.0f);
    // Turned to the right (+x of a vehicle facing +z) is positive.
    const float turned =
        std::atan2(glm::cross(lastForward_, forward).y, glm::dot(lastForward_, forward));
    const float along = alongArc(moved, lastForward_, forward, turned);
    lastPosition_ = position;
    lastForward_ = forward;

    const float was = rolled_, wasSteer = steer_;
    if (radius > 0)
        rolled_ = std::fmod(rolled_ + glm::degrees(along / radius), 360.0f);
    if (steers) {
        const AIVehicle* driven = vehicle_.of(*vehicle);
        steer_ = driven && driven->drivingStatus == AIVehicle::kDrivenByPlayer
                     ? driven->steering
                     : steerFromTurning(along, turned, seconds);
    }
    if (rolled_ != was || steer_ != wasSteer)
        object().transform().setLocalEulerAngles({rolled_, steer_, 0});
}

float Wheel::rolled() const {
    catchUp();
    return rolled_;
}

float Wheel::steer() const {
    catchUp();
    return steer_;
}

void Wheel::describe(ComponentRegistry& registry) {
    registry.describe<Wheel>("Wheel")
        .field("radius", &Wheel::radius)
        .field("steers", &Wheel::steers)
        .field("maxSteerAngle", &Wheel::maxSteerAngle)
        .reading("rolled", &Wheel::rolled)
        .reading("steer", &Wheel::steer);
}

}  // namespace gc

/*
 * Converts vectors, rotations and placements between glm and Bullet, number for number, with no
 * change of axes or units.
 */
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gc {

inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion toBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline glm::quat toGlm(const btQuaternion& q) {
    // This glm constructor takes w first, while Bullet's takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace gc

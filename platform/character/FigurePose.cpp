#include "platform/character/FigurePose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace gc {

namespace {

constexpr float kPi = 3.14159265358979f;

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

void both(float (&joint)[2], float value) {
    joint[0] = joint[1] = value;
}

void pair(float (&joint)[2], float left, float right) {
    joint[0] = left;
    joint[1] = right;
}

// Fists up before the face, feet apart with the left ahead.
FigurePose guard() {
    FigurePose p;
    both(p.shoulder, 0.9f);
    both(p.elbow, 2.0f);
    both(p.shoulderOut, 0.15f);
    pair(p.hip, 0.35f, -0.25f);
    pair(p.knee, 0.3f, 0.2f);
    p.drop = 0.05f;
    p.lean = 0.1f;
    return p;
}

// A walk that grows into a run with the speed: longer swings, higher knees, bent arms, a lean.
FigurePose gait(float phase, float speed) {
    const float run = std::clamp((speed - 2.0f) / 3.5f, 0.0f, 1.0f);
    const float stride = std::clamp(speed / 1.5f, 0.3f, 1.0f);
    FigurePose p;
    const float swing = std::sin(phase);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 1 ? 1.0f : -1.0f;
        p.hip[i] = mix(0.45f, 0.85f, run) * stride * side * swing;
        // The knee bends while the leg swings through, straight while it carries the body.
        p.knee[i] = mix(0.1f, 0.35f, run) +
                    mix(0.6f, 1.3f, run) * stride * std::max(0.0f, side * std::cos(phase));
        p.shoulder[i] = -mix(0.35f, 0.9f, run) * stride * side * swing;
        p.elbow[i] = mix(0.25f, 1.4f, run);
        p.shoulderOut[i] = 0.08f;
    }
    p.drop = mix(0.03f, 0.06f, run) * stride * std::abs(swing);
    p.lean = mix(0.05f, 0.3f, run);
    p.twist = -0.1f * stride * swing;
    return p;
}

}  // namespace

FigurePose FigurePose::towards(const FigurePose& to, float amount) const {
    FigurePose p;
    p.tip = mix(tip, to.tip, amount);
    p.pitch = mix(pitch, to.pitch, amount);
    p.drop = mix(drop, to.drop, amount);
    p.lean = mix(lean, to.lean, amount);
    p.twist = mix(twist, to.twist, amount);
    for (int i = 0; i < 2; ++i) {
        p.shoulder[i] = mix(shoulder[i], to.shoulder[i], amount);
        p.shoulderOut[i] = mix(shoulderOut[i], to.shoulderOut[i], amount);
        p.elbow[i] = mix(elbow[i], to.elbow[i], amount);
        p.hip[i] = mix(hip[i], to.hip[i], amount);
        p.knee[i] = mix(knee[i], to.knee[i], amount);
    }
    return p;
}

FigurePose poseFor(const FigureMoment& m) {
    FigurePose p;
    const float t = std::clamp(m.progress, 0.0f, 1.0f);
    switch (m.action) {
        case FigureAction::Idle: {
            const float breath = std::sin(m.phase);
            both(p.shoulderOut, 0.1f + 0.02f * breath);
            both(p.elbow, 0.2f);
            both(p.knee, 0.05f);
            p.drop = 0.006f * (1 + breath);
            break;
        }
        case FigureAction::Walk:
        case FigureAction::Run:
            p = gait(m.phase, m.speed);
            break;
        case FigureAction::Jump:
            pair(p.hip, 0.6f, 0.2f);
            pair(p.knee, 0.9f, 0.5f);
            both(p.shoulder, 0.4f);
            both(p.shoulderOut, 0.7f);
            both(p.elbow, 0.5f);
            break;
        case FigureAction::Guard:
            p = guard();
            break;
        case FigureAction::WindUp: {
            // The punching fist drawn back, the chest turned away from it.
            p = guard();
            const int k = m.side == 0 ? 0 : 1;
            p.shoulder[k] = -0.3f;
            p.elbow[k] = 1.9f;
            p.shoulderOut[k] = 0.35f;
            p.twist = k == 1 ? 0.35f : -0.35f;
            break;
        }
        case FigureAction::Punch: {
            p = guard();
            // Out fast, back slower.
            const float reach = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f;
            const int k = m.side == 0 ? 0 : 1;
            p.shoulder[k] = mix(0.9f, 1.55f, reach);
            p.elbow[k] = mix(2.0f, 0.05f, reach);
            p.shoulderOut[k] = mix(0.15f, 0.0f, reach);
            // The punching shoulder comes forward.
            p.twist = (k == 1 ? -0.45f : 0.45f) * reach;
            p.lean = 0.1f + 0.12f * reach;
            break;
        }
        case FigureAction::Hit: {
            // Mild: a fighter figure also leans the whole figure away from the blow.
            const float jolt = std::sin(kPi * t);
            p.lean = -0.25f * jolt;
            both(p.shoulderOut, 0.5f * jolt);
            both(p.shoulder, 0.3f * jolt);
            both(p.elbow, 0.6f);
            both(p.knee, 0.3f * jolt);
            p.drop = 0.05f * jolt;
            break;
        }
        case FigureAction::Fall: {
            // Slow to start and quicker as it goes, as a body tips.
            const float fallen = t * t;
            p.tip = m.bySelf ? 1.52f * fallen : 0.0f;
            both(p.shoulderOut, 1.2f * fallen);
            both(p.shoulder, 0.3f);
            both(p.elbow, 0.3f);
            pair(p.hip, 0.25f, -0.1f);
            both(p.knee, 0.15f + 0.5f * (1 - fallen));
            break;
        }
        case FigureAction::Rope:
            // Hanging from the rope by the right hand, knees drawn up.
            pair(p.shoulder, 1.8f, 2.8f);
            pair(p.elbow, 0.4f, 0.15f);
            pair(p.hip, 0.5f, 0.2f);
            pair(p.knee, 0.6f, 0.9f);
            p.lean = -0.1f;
            p.pitch = 0.2f;
            break;
        case FigureAction::Pull:
            // Both hands on the rope, leaning back into it, tugging.
            both(p.shoulder, 1.4f);
            both(p.elbow, 0.7f + 0.25f * (1 + std::sin(m.phase)));
            pair(p.hip, 0.45f, -0.2f);
            pair(p.knee, 0.35f, 0.1f);
            p.lean = -0.25f;
            p.drop = 0.08f;
            break;
        case FigureAction::Sit:
            both(p.hip, 1.5f);
            both(p.knee, 1.45f);
            both(p.shoulder, 0.9f);
            both(p.elbow, 0.7f);
            both(p.shoulderOut, 0.1f);
            p.drop = 0.45f;
            break;
        case FigureAction::Ride:
            both(p.hip, 1.2f);
            both(p.knee, 1.7f);
            both(p.shoulder, 1.1f);
            both(p.elbow, 0.5f);
            both(p.shoulderOut, 0.15f);
            p.lean = 0.45f;
            p.drop = 0.45f;
            break;
        case FigureAction::Fly:
            // One fist ahead; hovering it stands, at speed it lies along its way.
            p.pitch = 1.35f * std::clamp(m.speed / 8.0f, 0.15f, 1.0f);
            pair(p.shoulder, -0.2f, 2.9f);
            pair(p.elbow, 0.1f, 0.1f);
            both(p.shoulderOut, 0.15f);
            pair(p.hip, -0.05f, 0.15f);
            pair(p.knee, 0.1f, 0.4f);
            break;
    }
    return p;
}

std::vector<FigurePart> figureParts(const FigurePose& pose, const FigureLook& look) {
    const float s = look.height / 1.8f;
    auto move = [s](const glm::mat4& m, float x, float y, float z) {
        return glm::translate(m, glm::vec3(x, y, z) * s);
    };
    auto turn = [](const glm::mat4& m, float angle, glm::vec3 axis) {
        return glm::rotate(m, angle, axis);
    };
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    std::vector<FigurePart> parts;
    parts.reserve(17);
    auto add = [&](MeshShape shape, const glm::mat4& at, glm::vec3 size, glm::vec3 colour) {
        parts.push_back({shape, at, size * s, colour});
    };

    // A fall turns the body back about a line just above its heels, so that it comes to lie
    // on its back rather than sink into the ground.
    constexpr float kLying = 0.12f, kHips = 0.94f;
    const glm::mat4 body =
        move(turn(move(glm::mat4(1.0f), 0, kLying, 0), -pose.tip, x), 0, -kLying, 0);
    const glm::mat4 hips = turn(move(body, 0, kHips - pose.drop, 0), pose.pitch, x);
    const glm::mat4 chest = turn(turn(hips, pose.twist, y), pose.lean, x);

    add(MeshShape::Box, move(hips, 0, 0.02f, 0), {0.32f, 0.18f, 0.2f}, look.bottom);
    add(MeshShape::Capsule, move(chest, 0, 0.3f, 0), {0.38f, 0.54f, 0.24f}, look.top);
    add(MeshShape::Sphere, move(chest, 0, 0.71f, 0.01f), glm::vec3(0.25f), look.skin);
    // The hair is a cap pushed up and back, so the face shows in front.
    add(MeshShape::Sphere, move(chest, 0, 0.735f, -0.025f), {0.262f, 0.23f, 0.262f}, look.hair);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 1 ? 1.0f : -1.0f;
        const glm::mat4 shoulder =
            turn(turn(move(chest, side * 0.22f, 0.5f, 0), -pose.shoulder[i], x),
                 side * pose.shoulderOut[i], z);
        add(MeshShape::Capsule, move(shoulder, 0, -0.145f, 0), {0.12f, 0.34f, 0.12f}, look.top);
        const glm::mat4 elbow = turn(move(shoulder, 0, -0.29f, 0), -pose.elbow[i], x);
        add(MeshShape::Capsule, move(elbow, 0, -0.13f, 0), {0.105f, 0.3f, 0.105f}, look.top);
        add(MeshShape::Sphere, move(elbow, 0, -0.29f, 0), glm::vec3(0.1f), look.skin);

        const glm::mat4 hip = turn(move(hips, side * 0.1f, 0, 0), -pose.hip[i], x);
        add(MeshShape::Capsule, move(hip, 0, -0.22f, 0), {0.17f, 0.5f, 0.17f}, look.bottom);
        const glm::mat4 knee = turn(move(hip, 0, -0.44f, 0), pose.knee[i], x);
        add(MeshShape::Capsule, move(knee, 0, -0.21f, 0), {0.14f, 0.48f, 0.14f}, look.bottom);
        // The foot stays level with the hips whatever the leg does.
        const glm::mat4 ankle = turn(move(knee, 0, -0.44f, 0), pose.hip[i] - pose.knee[i], x);
        add(MeshShape::Box, move(ankle, 0, -0.03f, 0.05f), {0.11f, 0.07f, 0.25f}, look.shoes);
    }
    return parts;
}

}  // namespace gc

/*
 * Turns the moments of a fight into lean, lift and colour. takeBlow(), windUp(), cancelWindUp(),
 * lunge() and fallDown() note start or end times and call animate(), which gathers the meshes the
 * first time and starts the pose() sequence unless it is already running. Every frame show() works
 * the whole look out afresh from those times, so leans that overlap add up and none has to undo
 * another. A time of -1 means not under way.
 */
#include "platform/character/FighterFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/character/Figure.h"
#include "platform/core/Time.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {

constexpr float kLyingLift = 0.3f;  // metres: on its back, the figure's thickness above the feet

// Lists the meshes and jointed figures on an object and, with `below`, those of everything under
// it too.
void collectMeshes(SceneObject& o, bool below, std::vector<MeshRenderer*>& meshes,
                   std::vector<Ref<Figure>>& figures) {
    for (const auto& c : o.components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get()))
            meshes.push_back(mesh);
        else if (auto* figure = dynamic_cast<Figure*>(c.get()))
            figures.emplace_back(figure);
    if (below)
        for (const auto& child : o.children())
            collectMeshes(*child, true, meshes, figures);
}

// Starts and stops smoothly: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp holds it at 1 once
// the time is up, which is what keeps a fallen figure down.
float eased(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void FighterFigure::takeBlow(const glm::vec3& from) {
    const double now = Time::time();
    ++blowsTaken;
    flashEnds_ = now + flashTime;
    flinchStarts_ = now;
    glm::vec3 away = object().transform().position() - from;
    away.y = 0;
    // From the same spot there is no direction, and normalizing a zero vector gives no usable one,
    // so the blow then counts as coming from ahead.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -object().transform().forward();
    glm::vec3 ahead = object().transform().forward();
    ahead.y = 0;
    // The dot product is -1 for a blow from straight ahead, 1 from behind and 0 from the side, so
    // a flinchAngle of 20 leans it 20 degrees back, 20 forward or not at all.
    flinchLean_ = glm::length(ahead) > 1e-3f ? flinchAngle * glm::dot(glm::normalize(ahead), away)
                                             : -flinchAngle;
    if (RigidBody* body = body_.of(object()); body && !body->isKinematic()) {
        const glm::vec3 v = body->velocity();
        // Along the ground the knock replaces the speed rather than adding to it; the vertical
        // speed is kept, so a jump or fall goes on.
        body->setVelocity(away * knockBack + glm::vec3(0, v.y, 0));
    }
    animate();
}

void FighterFigure::windUp(float seconds) {
    windUpStarts_ = Time::time();
    windUpEnds_ = windUpStarts_ + std::max(seconds, 0.0f);
    animate();
}

void FighterFigure::cancelWindUp() {
    windUpEnds_ = -1;
    animate();
}

void FighterFigure::lunge() {
    windUpEnds_ = -1;
    lungeStarts_ = Time::time();
    animate();
}

void FighterFigure::fallDown() {
    if (fallen)
        return;
    fallen = true;
    windUpEnds_ = -1;
    fallStarts_ = Time::time();
    animate();
}

// EnemyBehaviour asks this before it sets its body's velocity; without the wait its next step
// would overwrite the knock-back.
bool FighterFigure::staggered() const {
    return under(Time::time(), flinchStarts_, flinchTime);
}

void FighterFigure::animate() {
    findMeshes();
    if (animating_)
        return;
    // Set before the sequence starts, because pose() clears it at its end: set afterwards, a pose
    // that ended at once would leave it true and no later one would start.
    animating_ = true;
    startSequence(pose());
}

Sequence FighterFigure::pose() {
    while (posing(Time::time())) {
        show(Time::time());
        co_await waitFrame();
    }
    // Nothing is under way by now, so this last look brings the lean and colours back to rest, or
    // leaves a fallen figure flat. Without it the last partial pose would stay.
    show(Time::time());
    animating_ = false;
}

bool FighterFigure::posing(double now) const {
    return under(now, flashEnds_ - flashTime, flashTime) || under(now, flinchStarts_, flinchTime) ||
           (windUpEnds_ >= 0 && now < windUpEnds_) || under(now, lungeStarts_, lungeTime) ||
           under(now, fallStarts_, fallTime);
}

void FighterFigure::show(double now) {
    float pitch = 0;  // degrees, forward
    float lift = 0;
    float warmth = 0;
    // A fall overrides the leans and the warming; a flash still shows.
    if (fallen) {
        const float down = eased(static_cast<float>((now - fallStarts_) / fallTime));
        pitch = -90 * down;
        lift = kLyingLift * down;
    } else {
        if (under(now, flinchStarts_, flinchTime))
            pitch += flinchLean_ * (1 - static_cast<float>((now - flinchStarts_) / flinchTime));
        if (windUpEnds_ >= 0 && now < windUpEnds_) {
            const double length = windUpEnds_ - windUpStarts_;
            // Rises from 0 to 1. Halfway, with a windUpAngle of 18, it leans 9 degrees back and
            // the colour is 0.3 of the way to windUpColour.
            warmth = length > 0 ? static_cast<float>((now - windUpStarts_) / length) : 1;
            pitch -= windUpAngle * warmth;
        }
        if (under(now, lungeStarts_, lungeTime))
            pitch += lungeAngle * (1 - static_cast<float>((now - lungeStarts_) / lungeTime));
    }
    SceneObject* drawn = figure.get();
    // Only a separate object is turned: turning the fighter's own would tip its body over too.
    if (drawn && drawn != &object()) {
        drawn->transform().setLocalEulerAngles({pitch, 0, 0});
        drawn->transform().setLocalPosition(figureAt_ + glm::vec3(0, lift, 0));
    }
    const bool flashing = under(now, flashEnds_ - flashTime, flashTime);
    for (const Ref<Figure>& f : figures_) {
        Figure* drawnFigure = f.get();
        if (!drawnFigure)
            continue;
        drawnFigure->tint = flashing ? flashColour : windUpColour;
        // Short of the whole colour, so the flashed figure's parts still read apart.
        drawnFigure->tintAmount = flashing ? 0.8f : 0.6f * warmth;
    }
    for (const Tint& t : meshes_) {
        MeshRenderer* mesh = t.mesh.get();
        if (!mesh)
            continue;
        // Mixed from the colour findMeshes() kept, not the current one, so the tint doesn't build
        // up and a warmth of 0 gives the mesh its own colour back.
        if (flashing)
            mesh->colour = flashColour;
        else
            mesh->colour = t.colour + (windUpColour - t.colour) * (0.6f * warmth);
    }
}

void FighterFigure::findMeshes() {
    if (meshesFound_)
        return;
    // Searched once only: a later search, in the middle of a pose, could take a flashed colour or
    // a lifted place for the resting one. Meshes added afterwards are left as they are.
    meshesFound_ = true;
    SceneObject* drawn = figure.get();
    std::vector<MeshRenderer*> found;
    if (drawn && drawn != &object()) {
        figureAt_ = drawn->transform().localPosition();
        collectMeshes(*drawn, true, found, figures_);
    } else {
        // Without a figure, what is drawn on the fighter's own object is what flashes.
        collectMeshes(object(), false, found, figures_);
    }
    for (MeshRenderer* mesh : found)
        meshes_.push_back({Ref<MeshRenderer>(mesh), mesh->colour});
}

void FighterFigure::describe(ComponentRegistry& registry) {
    registry.describe<FighterFigure>("FighterFigure")
        .field("figure", &FighterFigure::figure)
        .field("flashColour", &FighterFigure::flashColour)
        .field("flashTime", &FighterFigure::flashTime)
        .field("flinchAngle", &FighterFigure::flinchAngle)
        .field("flinchTime", &FighterFigure::flinchTime)
        .field("knockBack", &FighterFigure::knockBack)
        .field("windUpColour", &FighterFigure::windUpColour)
        .field("windUpAngle", &FighterFigure::windUpAngle)
        .field("lungeAngle", &FighterFigure::lungeAngle)
        .field("lungeTime", &FighterFigure::lungeTime)
        .field("fallTime", &FighterFigure::fallTime)
        .state("blowsTaken", &FighterFigure::blowsTaken)
        .state("fallen", &FighterFigure::fallen);
}

}  // namespace gc

/*
 * Builds the small world that the character tests share and steps it at a fixed 0.02 s a frame, so
 * a test's seconds are an exact number of frames. SetUp opens a scene before it creates objects in
 * it, then makes the hero that every later enemy is pointed at. Input and time are reached through
 * static calls and outlive a test, so they are reset before the engine runs.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/character/EnemyBehaviour.h"
#include "platform/character/HealthComponent.h"
#include "platform/character/HeroController.h"
#include "platform/character/MeleeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"

namespace gc::test {

// Flat ground, a hero on its own layer seen through a camera behind it, and enemies on demand.
class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        InputState::current().reset();
        engine.openScene(std::make_unique<Scene>("test"));
        SceneObject& ground = engine.createObject("Ground");
        // The box is 1 high and centred at -0.5, so its top is at y = 0, where the fighters' feet
        // are put.
        ground.transform().setPosition({0, -0.5f, 0});
        auto box = std::make_unique<BoxCollider>();
        box->size = {400, 1, 400};
        ground.attachComponent(std::move(box));

        view = &engine.createObject("Camera");
        view->addComponent<Camera>();
        hero = &fighter("Hero", {0, 0, 0}, 8);
        controller = &hero->addComponent<HeroController>();
        controller->camera = Ref<SceneObject>(view);
        hero->addComponent<MeleeManager>().defaultDamage.damage = 25;
        // Half a second of frames lets the bodies come to rest before a test takes its first
        // reading.
        settle();
    }
    void TearDown() override { InputState::current().reset(); }

    // A capsule body with health, standing at `at`.
    SceneObject& fighter(const std::string& name, glm::vec3 at, int layer = 0) {
        // The capsule is 1.8 high and centred at 0.9, so its bottom is at the object's position:
        // `at` is where the feet are, not the middle.
        SceneObject& o = engine.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        auto body = std::make_unique<RigidBody>();
        body->setMass(70);
        body->setFreezeRotation(true);
        o.attachComponent(std::move(body));
        auto capsule = std::make_unique<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        o.attachComponent(std::move(capsule));
        o.addComponent<HealthComponent>();
        return o;
    }
    EnemyBehaviour& enemy(const std::string& name, glm::vec3 at) {
        EnemyBehaviour& e = fighter(name, at).addComponent<EnemyBehaviour>();
        e.hero = Ref<SceneObject>(hero);
        return e;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            InputState::current().beginFrame();
            engine.frame(0.02f);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 25, and a quotient that
    // comes out just under 60 for 1.2 s still gives 60.
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
    void settle() { seconds(0.5f); }
    // A key going down in the next frame and up in the one after, as a script's key does.
    void tap(Key key) {
        // Each beginFrame comes before its key event. Going through frames() would put another
        // beginFrame between the event and the engine's frame.
        InputState::current().beginFrame();
        InputState::current().keyDown(key);
        engine.frame(0.02f);
        InputState::current().beginFrame();
        InputState::current().keyUp(key);
        engine.frame(0.02f);
    }
    float health(const SceneObject& o) const { return o.getComponent<HealthComponent>()->health(); }
    glm::vec3 at(const SceneObject& o) const { return o.transform().position(); }

    Engine engine;
    SceneObject* view = nullptr;
    SceneObject* hero = nullptr;
    HeroController* controller = nullptr;
};

}  // namespace gc::test

/*
 * Gives physics tests an engine with an empty scene, helpers that fill it, and a log of the
 * contacts heard. The helpers build on object(), whose ContactLog writes into the fixture's log; a
 * test then runs steps() and reads the lines with take().
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace gc::test {

// Writes the contacts its object hears as "self>enter:other", "self>exit:other",
// "self>hit:other" and "self>part:other".
class ContactLog : public Component {
  public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}

  public:
    void onTriggerEnter(SceneObject& other) override { note("enter", other); }
    void onTriggerExit(SceneObject& other) override { note("exit", other); }
    void onCollisionEnter(SceneObject& other) override { note("hit", other); }
    void onCollisionExit(SceneObject& other) override { note("part", other); }

  private:
    // Puts the hearer first and the other object last, so one contact gives two different lines
    // when both sides log.
    void note(const char* what, SceneObject& other) {
        log_.push_back(object().name() + ">" + what + ":" + other.name());
    }
    std::vector<std::string>& log_;
};

class PhysicsTest : public ::testing::Test {
  public:
    // Called by the test framework before a test, and by tests with tables before each case. Time
    // is shared by the whole program, so it is reset here; the log is not emptied.
    void SetUp() override {
        Time::reset();
        engine.openScene(std::make_unique<Scene>("test"));
    }

    SceneObject& object(const std::string& name, glm::vec3 position, int layer = 0) {
        SceneObject& o = engine.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<ContactLog>(log);
        return o;
    }
    // Fields are read when a component is enabled, so they are set before it is attached.
    template <class T>
    T& add(SceneObject& o, const std::function<void(T&)>& set = {}) {
        auto c = std::make_unique<T>();
        if (set)
            set(*c);
        // Taken before the move, which leaves c empty; the component itself stays at the same
        // address.
        T& ref = *c;
        o.attachComponent(std::move(c));
        return ref;
    }
    SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size,
                     bool trigger = false, int layer = 0) {
        SceneObject& o = object(name, position, layer);
        add<BoxCollider>(o, [&](BoxCollider& c) {
            c.size = size;
            c.isTrigger = trigger;
        });
        return o;
    }
    SceneObject& sphereBody(const std::string& name, glm::vec3 position, float radius,
                            bool gravity = false) {
        SceneObject& o = object(name, position);
        add<RigidBody>(o, [&](RigidBody& b) { b.setUseGravity(gravity); });
        add<SphereCollider>(o, [&](SphereCollider& c) { c.radius = radius; });
        return o;
    }
    // One physics step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(Time::kPhysicsStep);
    }
    PhysicsWorld& world() { return PhysicsWorld::current(); }
    // Returns the lines since the last call and leaves the log empty.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Declared before the engine, so it is destroyed after it and outlives the components that
    // refer to it.
    std::vector<std::string> log;
    Engine engine;
};

}  // namespace gc::test

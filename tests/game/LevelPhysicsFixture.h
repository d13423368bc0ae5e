/*
 * Gives tests a bare engine with flat ground, in-memory settings and helpers that build boxes and
 * a hero, without loading a scene file. The constructor registers the component types first, since
 * keepUpright looks one up by name. Tests then add their objects and step the engine in fixed
 * frames of a sixtieth of a second.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/AllComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonTree.h"
#include "platform/storage/StoredSettings.h"

namespace gc::test {

// A small physical world to play level parts in: ground, and whatever a case adds.
class LevelPhysicsFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

  protected:
    LevelPhysicsFixture() {
        describeAllComponents();
        Time::reset();
        // Only a plain pointer is handed over; the fixture keeps ownership, and the destructor
        // withdraws the pointer before the settings are freed.
        StoredSettings::setCurrent(settings.get());
        // Centred at -0.5 and 1 thick, so the surface lies at height 0.
        box("Ground", "", {0, -0.5f, 0}, {400, 1, 400});
    }
    ~LevelPhysicsFixture() override {
        StoredSettings::setCurrent(nullptr);
        // The time scale is global, so a test that paused would otherwise freeze the next one.
        Time::setTimeScale(1);
    }

    // Colliders take their shape when enabled, so objects are built inactive and then
    // switched on, as a scene file's are.
    SceneObject& inactive(const char* name, const char* tag, const glm::vec3& at) {
        SceneObject& o = engine.createObject(name);
        o.setActive(false);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    SceneObject& box(const char* name, const char* tag, const glm::vec3& at,
                     const glm::vec3& size) {
        SceneObject& o = inactive(name, tag, at);
        o.addComponent<BoxCollider>().size = size;
        o.setActive(true);
        return o;
    }
    SceneObject& hero(const glm::vec3& at) {
        SceneObject& o = inactive("Hero", "Player", at);
        o.setLayer(8);
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // Half the height above the object's position, which puts that position at the hero's
        // feet: placed at height 0, he stands on the ground.
        capsule.center = {0, 0.9f, 0};
        auto& body = o.addComponent<RigidBody>();
        body.setMass(70);
        keepUpright(body);
        o.setActive(true);
        return o;
    }
    // Only a scene sets this flag, so it is set the way the loader does.
    static void keepUpright(RigidBody& body) {
        // The field holds a plain true or false, so there are no object paths to resolve and a
        // null answer is enough.
        struct NoPaths : FieldContext {
            SceneObject* object(std::string_view) const override { return nullptr; }
        };
        const auto* type = ComponentRegistry::instance().find("RigidBody");
        type->field("freezeRotation")->read(&body, JsonTree::parse("true").root(), NoPaths());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // Rounds to the nearest frame. Adding a half matters because the division can land just below
    // a whole number, and the cast would then drop a frame.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Declared before the engine, so it is destroyed after it.
    std::unique_ptr<StoredSettings> settings = StoredSettings::inMemory();
    Engine engine;
};

// The tolerance holds for each axis by itself, not for the distance between the points.
inline void expectNear(const glm::vec3& got, const glm::vec3& want, float within = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, within);
    EXPECT_NEAR(got.y, want.y, within);
    EXPECT_NEAR(got.z, want.z, within);
}

}  // namespace gc::test

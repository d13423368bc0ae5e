/*
 * Gives tests two component types and a plain record whose members cover numbers, a flag, text, a
 * vector, references, a list of references and events. Calling describeTestComponents() registers
 * both components by name and ties each field name to a member pointer, while the nested record is
 * described separately through RecordDescription. Probe's operations leave their effect in public
 * members, so a test can invoke one and read the result directly.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"

// Small component classes that use every kind of field the loader reads.
namespace gc::test {

struct Reach {
    int low = 0;
    int high = 0;
    // Described with state() instead of field(), like Probe's hits.
    int seen = 0;
    Ref<SceneObject> where;
};

class Lamp : public Component {
  public:
    bool on = false;
    Event onClick;
    void Toggle() { on = !on; }
};

class Probe : public Component {
  public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;
    Ref<Lamp> lamp;
    Reach reach;
    Event onUse;
    int hits = 0;

    // What onCreate saw, to tell that fields are read before objects go live.
    int countAtCreate = -1;
    // Shared by all Probes in the process and not reset here, so compare it with its value before
    // the step under test.
    static inline int created = 0;

    void Hit() { ++hits; }
    void HitBy(int n) { hits += n; }
    void Say(const std::string& s) { label = s; }
    void Aim(SceneObject* o) { target = o; }
    void Speed(float s) { speed = s; }

  protected:
    void onCreate() override {
        countAtCreate = count;
        ++created;
    }
};

}  // namespace gc::test

namespace gc {

// Stands ahead of describeTestComponents because a specialization must be declared before any use
// that would instantiate the template.
template <>
struct RecordDescription<test::Reach> {
    static void describe(FieldsBuilder<test::Reach>& b) {
        b.field("low", &test::Reach::low)
            .field("high", &test::Reach::high)
            .state("seen", &test::Reach::seen)
            .field("where", &test::Reach::where);
    }
};

}  // namespace gc

namespace gc::test {

inline void describeTestComponents() {
    // The static's initializer runs once per process, so several tests may call this and the types
    // are still described a single time.
    static const bool done = [] {
        ComponentRegistry& r = ComponentRegistry::instance();
        r.describe<Lamp>("Lamp")
            .field("on", &Lamp::on)
            .field("onClick", &Lamp::onClick)
            .operation("Toggle", &Lamp::Toggle);
        r.describe<Probe>("Probe")
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("lamp", &Probe::lamp)
            .field("reach", &Probe::reach)
            .field("onUse", &Probe::onUse)
            .state("hits", &Probe::hits)
            .operation("Hit", &Probe::Hit)
            .operation("HitBy", &Probe::HitBy)
            .operation("Say", &Probe::Say)
            .operation("Aim", &Probe::Aim)
            .operation("Speed", &Probe::Speed);
        return true;
    }();
    (void)done;
}

}  // namespace gc::test

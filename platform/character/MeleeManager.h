#pragma once

#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

class ComponentRegistry;

// What one hit does.
struct DamageRecord {
    int damage = 10;
};

template <>
struct RecordDescription<DamageRecord> {
    static void describe(FieldsBuilder<DamageRecord>& b) {
        b.field("damage", &DamageRecord::damage);
    }
};

// The hero's hand-to-hand fighting; its default damage is what an unarmed hit deals.
class MeleeManager : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    DamageRecord defaultDamage;
};

}  // namespace gc

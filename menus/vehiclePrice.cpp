/*
 * Registers price as a described field and has no other logic.
 */
#include "menus/vehiclePrice.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void vehiclePrice::describe(ComponentRegistry& registry) {
    registry.describe<vehiclePrice>("vehiclePrice").field("price", &vehiclePrice::price);
}

}  // namespace gc

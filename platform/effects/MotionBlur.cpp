/*
 * Registers MotionBlur with the component registry by name, along with its amount.
 */
#include "platform/effects/MotionBlur.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void MotionBlur::describe(ComponentRegistry& registry) {
    registry.describe<MotionBlur>("MotionBlur").field("amount", &MotionBlur::amount);
}

}  // namespace gc

/*
 * Declares the call that describes the effects' components to a registry.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeEffectsComponents(ComponentRegistry& registry);
}  // namespace gc

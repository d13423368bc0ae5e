/*
 * Declares one function that registers both minimap components with the given registry.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeMinimapComponents(ComponentRegistry& registry);
}  // namespace gc

/*
 * Declares the one call that describes the level components to a registry.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeLevelComponents(ComponentRegistry& registry);
}  // namespace gc

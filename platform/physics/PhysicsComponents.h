/*
 * Declares the physics components' registration; taking the registry by reference needs only its
 * forward declaration.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describePhysicsComponents(ComponentRegistry& registry);
}  // namespace gc

/*
 * Declares the one call that registers the vehicle component types.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeVehiclesComponents(ComponentRegistry& registry);
}  // namespace gc

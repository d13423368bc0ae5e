/*
 * Declares one function that takes the registry by reference, so a forward declaration suffices.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeMediaComponents(ComponentRegistry& registry);
}  // namespace gc

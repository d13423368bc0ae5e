/*
 * Declares the one call that registers the UI component types.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeUiComponents(ComponentRegistry& registry);
}  // namespace gc

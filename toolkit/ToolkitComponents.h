/*
 * Declares the single call that registers the toolkit's components.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeToolkitComponents(ComponentRegistry& registry);
}  // namespace gc

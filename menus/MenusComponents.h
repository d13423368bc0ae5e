/*
 * Declares the single call that registers the menus' components by name.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeMenusComponents(ComponentRegistry& registry);
}  // namespace gc

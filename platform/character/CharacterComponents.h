/*
 * Declares the one call that registers the character components' descriptions.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeCharacterComponents(ComponentRegistry& registry);
}  // namespace gc

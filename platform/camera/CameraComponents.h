/*
 * Declares the call that registers the camera components with a registry.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeCameraComponents(ComponentRegistry& registry);
}  // namespace gc

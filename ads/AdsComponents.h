/*
 * Declares the call that registers the ad manager with a registry.
 */
#pragma once

namespace gc {
class ComponentRegistry;
void describeAdsComponents(ComponentRegistry& registry);
}  // namespace gc

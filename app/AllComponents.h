#pragma once

namespace gc {
// Describes every component class of the platform and the game, once per process.
void describeAllComponents();
}  // namespace gc

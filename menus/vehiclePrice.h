#pragma once

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// What a vehicle of the garage costs, in coins.
class vehiclePrice : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    int price = 0;
};

}  // namespace gc

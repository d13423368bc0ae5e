#pragma once

#include "platform/core/Component.h"

namespace gc {

// What a vehicle of the garage costs, in coins.
class vehiclePrice : public Component {
  public:
    int price = 0;
};

}  // namespace gc

#pragma once

#include <string>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

// The ad unit identifiers of one phone platform.
struct AdObj {
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedID;
};

template <>
struct RecordDescription<AdObj> {
    static void describe(FieldsBuilder<AdObj>& b) {
        b.field("bannerID", &AdObj::bannerID);
        b.field("interstitialID", &AdObj::interstitialID);
        b.field("rewardedID", &AdObj::rewardedID);
    }
};

}  // namespace gc

#pragma once

#include "ads/IAd.h"

namespace gc {

// The house ads. They have no pictures to show yet, so they never show an ad.
class CustomAds : public IAd {};

template <>
struct RecordDescription<CustomAds> {
    static void describe(FieldsBuilder<CustomAds>& b) { describeNetworkFields(b); }
};

}  // namespace gc

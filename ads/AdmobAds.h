#pragma once

#include "ads/IAd.h"

namespace gc {

// The mobile ads SDK's network. It has no SDK behind it yet, so it never has an ad to show.
class AdmobAds : public IAd {};

template <>
struct RecordDescription<AdmobAds> {
    static void describe(FieldsBuilder<AdmobAds>& b) { describeNetworkFields(b); }
};

}  // namespace gc

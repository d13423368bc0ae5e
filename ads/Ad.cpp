/*
 * Turns ad network values into the names scenes use and back, with adName as the one spelling both
 * directions share.
 */
#include "ads/Ad.h"

namespace gc {

namespace {
// read() knows only the networks listed here, so each new enumerator needs an entry.
constexpr Ad kAll[] = {Ad::Admob, Ad::Kestrel, Ad::CustumAd};
}

const char* adName(Ad ad) {
    switch (ad) {
        case Ad::Admob:
            return "Admob";
        case Ad::Kestrel:
            return "Kestrel";
        case Ad::CustumAd:
            return "CustumAd";
    }
    return "?";
}

void FieldCodec<Ad>::read(Ad& v, const JsonValue& j, const FieldContext&) {
    if (j.isString())
        for (Ad ad : kAll)
            if (j.string() == adName(ad)) {
                v = ad;
                return;
            }
    throw FieldError("expected \"Admob\", \"Kestrel\" or \"CustumAd\"");
}

}  // namespace gc

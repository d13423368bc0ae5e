#pragma once

#include <string>

#include "platform/scene/FieldCodec.h"

namespace gc {

// The ad networks by name. Kestrel has no network object, so every request naming it is skipped.
enum class Ad : int { Admob = 0, Kestrel = 1, CustumAd = 2 };

const char* adName(Ad ad);

// Written in scenes by name: "Admob", "Kestrel" or "CustumAd".
template <>
struct FieldCodec<Ad> {
    static constexpr const char* name = "an ad network name";
    static void read(Ad& v, const JsonValue& j, const FieldContext&);
    static std::string text(const Ad& v) { return adName(v); }
};

}  // namespace gc

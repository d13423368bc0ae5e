#pragma once

#include <memory>
#include <string>

#include "platform/image/Sprite.h"
#include "platform/scene/FieldCodec.h"

namespace gc {

// One house ad: its link, its app and its three pictures (all three needed to be shown).
struct MyAd {
    MyAd() = default;
    MyAd(std::string appId, std::string url) : url(std::move(url)), appId(std::move(appId)) {}

    std::string url;
    std::string appId;
    std::shared_ptr<Sprite> banner;
    std::shared_ptr<Sprite> thumbnail;
    std::shared_ptr<Sprite> interstitial;
};

// In scene data a house ad is {"url": TEXT, "appId": TEXT}; its pictures come from files.
template <>
struct FieldCodec<MyAd> {
    static constexpr const char* name = "a house ad {\"url\": TEXT, \"appId\": TEXT}";
    static void read(MyAd& v, const JsonValue& j, const FieldContext& ctx);
    static std::string text(const MyAd& v) { return v.url; }
};

}  // namespace gc

#include "ads/MyAd.h"

namespace gc {

void FieldCodec<MyAd>::read(MyAd& v, const nlohmann::json& j, const FieldContext& ctx) {
    if (!j.is_object())
        throw FieldError(std::string("expected ") + name);
    v = MyAd();
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string* into = it.key() == "url" ? &v.url : it.key() == "appId" ? &v.appId : nullptr;
        if (!into)
            throw FieldError("no field \"" + it.key() + "\" in a house ad");
        FieldCodec<std::string>::read(*into, it.value(), ctx);
    }
}

}  // namespace gc

/*
 * Reads a house ad from a JSON object that may hold only url and appId; another key raises
 * FieldError.
 */
#include "ads/MyAd.h"

namespace gc {

void FieldCodec<MyAd>::read(MyAd& v, const JsonValue& j, const FieldContext& ctx) {
    if (!j.isObject())
        throw FieldError(std::string("expected ") + name);
    // Starts from defaults, so a key absent from the object leaves no earlier value behind.
    v = MyAd();
    for (const JsonValue entry : j) {
        std::string* into = entry.key() == "url"     ? &v.url
                            : entry.key() == "appId" ? &v.appId
                                                     : nullptr;
        if (!into)
            throw FieldError("no field \"" + std::string(entry.key()) + "\" in a house ad");
        FieldCodec<std::string>::read(*into, entry, ctx);
    }
}

}  // namespace gc

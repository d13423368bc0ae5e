#pragma once

#include <cstdint>

#include "platform/core/SceneObject.h"

namespace gc {

// A getComponent<T>() kept for code that asks every step: searched again only when the object
// asked about is another one or its components have changed since. The object is kept by
// address: its components' version tells a new object at the same address from the old one,
// and a lookup of its own object costs no visit to the object's life token.
template <class T>
class ComponentCache {
  public:
    T* of(const SceneObject& o) {
        if (owner_ != &o || version_ != o.componentsVersion()) [[unlikely]]
            search(o);
        return found_;
    }

  private:
    // Kept out of line, so that the common answer costs only the two comparisons.
    [[gnu::noinline]] void search(const SceneObject& o) {
        owner_ = &o;
        version_ = o.componentsVersion();
        found_ = o.getComponent<T>();
    }

    const SceneObject* owner_ = nullptr;
    std::uint64_t version_ = 0;
    T* found_ = nullptr;
};

}  // namespace gc

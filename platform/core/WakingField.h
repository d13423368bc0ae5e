#pragma once

#include <utility>

#include "platform/core/Component.h"

namespace gc {

// A field of a component that wakes it from rest when written, by code, a scene or a script:
// for what a resting component reads at its steps but can't watch, such as whom it follows or
// how far it looks. It reads as its value.
template <class T>
class WakingField {
  public:
    WakingField(Component& owner, T value) : owner_(owner), value_(std::move(value)) {}
    WakingField(const WakingField&) = delete;
    WakingField& operator=(const WakingField&) = delete;

    WakingField& operator=(T value) {
        value_ = std::move(value);
        owner_.wake();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

  private:
    Component& owner_;
    T value_;
};

}  // namespace gc

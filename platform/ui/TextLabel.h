#pragma once

#include <string>

#include "platform/core/Component.h"

namespace gc {

// A UI text label: what it says. The desktop renderer draws it.
class TextLabel : public Component {
  public:
    std::string text;
    float fontSize = 24;

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace gc

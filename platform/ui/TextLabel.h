#pragma once

#include <string>

#include "platform/ui/UiGraphic.h"

namespace gc {

class ComponentRegistry;

enum class TextAlignment { Left, Centre, Right };

// A UI text label: what it says, in its colour, at its size in canvas units, placed across
// its rectangle by its alignment and centred up and down. Labels let pointers through to what
// lies behind them unless the scene says otherwise.
class TextLabel : public UiGraphic {
  public:
    static void describe(ComponentRegistry& registry);

    TextLabel() { acceptsPointer = false; }

    std::string text;
    float fontSize = 24;
    TextAlignment alignment = TextAlignment::Left;

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace gc

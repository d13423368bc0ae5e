#pragma once

#include <string>

#include "platform/ui/UiGraphic.h"

namespace gc {

// A UI image: its sprite, by name, tinted by its colour; without a sprite, a flat colour.
class UiImage : public UiGraphic {
  public:
    std::string sprite;

    void setSprite(std::string name) { sprite = std::move(name); }
};

}  // namespace gc

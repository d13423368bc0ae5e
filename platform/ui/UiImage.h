#pragma once

#include <memory>
#include <string>

#include "platform/image/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace gc {

class ComponentRegistry;

// A UI image: its sprite, by name, tinted by its colour; without a sprite, a flat colour.
// A picture made at run time (a house ad's) is shown in place of the named sprite.
class UiImage : public UiGraphic {
  public:
    static void describe(ComponentRegistry& registry);

    std::string sprite;
    std::shared_ptr<const Sprite> picture;

    void setSprite(std::string name) { sprite = std::move(name); }
};

}  // namespace gc

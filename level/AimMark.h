#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "level/ropeCast.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

class ComponentRegistry;
class UiImage;
class UiRect;

// The mark at the centre of the view. Its look says what a rope shot now would take: a
// building to fly to, a vehicle to pull in, or nothing; a shot that took nothing flicks it.
class AimMark : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    // One look: a sprite, tinted, at a size.
    struct Look {
        std::string sprite;
        glm::vec4 colour{1.0f};
        float size = 32;
    };

    Ref<ropeCast> rope;
    Look onBuilding;
    Look onVehicle;
    Look onNothing;
    glm::vec4 missColour{1.0f, 0.3f, 0.25f, 1.0f};
    float missSeconds = 0.3f;  // how long the flick lasts
    float missShake = 8;       // how far it flicks aside, in canvas units
    std::string showing;       // "building", "vehicle" or "nothing", for scripts

    // The shot took nothing.
    void Miss();

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void show(const Look& look, const char* name);

    UiImage* image_ = nullptr;
    UiRect* rect_ = nullptr;
    glm::vec2 restingAt_{0.0f};
    float missLeft_ = 0;
    const Look* shown_ = nullptr;
};

template <>
struct RecordDescription<AimMark::Look> {
    static void describe(FieldsBuilder<AimMark::Look>& b) {
        b.field("sprite", &AimMark::Look::sprite)
            .field("colour", &AimMark::Look::colour)
            .field("size", &AimMark::Look::size);
    }
};

}  // namespace gc

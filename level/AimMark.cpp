/*
 * Keeps the mark's look in step with what the rope aims at, and lays a short tinted shake over it
 * after a miss. Each frame applies the look first and the flick second, so the miss colour wins
 * while it lasts. shown_ holds the look last applied, and clearing it makes the next show() write
 * everything again.
 */
#include "level/AimMark.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gc {

void AimMark::onFirstFrame() {
    image_ = object().getComponent<UiImage>();
    rect_ = object().getComponent<UiRect>();
    if (rect_)
        restingAt_ = rect_->anchoredPosition;
}

void AimMark::Miss() {
    missLeft_ = missSeconds;
    shown_ = nullptr;  // the look comes back once the flick is over
}

void AimMark::show(const Look& look, const char* name) {
    // Looks are compared by address, so changed fields of the look on show are not noticed here.
    if (shown_ == &look)
        return;
    shown_ = &look;
    showing = name;
    if (image_) {
        image_->setSprite(look.sprite);
        image_->setColour(look.colour);
    }
    if (rect_)
        rect_->sizeDelta = glm::vec2(look.size);
}

void AimMark::onFrame() {
    if (rope) {
        switch (rope->aim()) {
            case ropeCast::Aim::Building:
                show(onBuilding, "building");
                break;
            case ropeCast::Aim::Vehicle:
                show(onVehicle, "vehicle");
                break;
            case ropeCast::Aim::Nothing:
                show(onNothing, "nothing");
                break;
        }
    }
    if (missLeft_ <= 0)
        return;
    missLeft_ -= Time::frameTime();
    const bool over = missLeft_ <= 0;
    if (image_ && !over)
        image_->setColour(missColour);
    if (rect_) {
        // Two quick swings either way, dying out.
        const float done = over ? 1 : 1 - missLeft_ / missSeconds;
        // With the default 0.3 s and 8 units, an eighth of the way through gives sin(pi/2) = 1 and
        // a swing of 7; on the last frame done is 1, which leaves the mark exactly at rest.
        const float swing = missShake * (1 - done) * std::sin(done * 4 * 3.14159265f);
        rect_->anchoredPosition = restingAt_ + glm::vec2(swing, 0);
    }
    // The image still has the miss colour; this makes the next show() restore the look's own.
    if (over)
        shown_ = nullptr;
}

void AimMark::describe(ComponentRegistry& registry) {
    registry.describe<AimMark>("AimMark")
        .field("rope", &AimMark::rope)
        .field("onBuilding", &AimMark::onBuilding)
        .field("onVehicle", &AimMark::onVehicle)
        .field("onNothing", &AimMark::onNothing)
        .field("missColour", &AimMark::missColour)
        .field("missSeconds", &AimMark::missSeconds)
        .field("missShake", &AimMark::missShake)
        .state("showing", &AimMark::showing)
        .operation("Miss", &AimMark::Miss);
}

}  // namespace gc

/*
 * Turns a press and release on a corner square into closing the full-screen ad. The square is
 * worked out afresh from the screen size at each test, so the only state kept between frames is
 * the finger that began the press.
 */
#include "platform/adsdk/CloseControl.h"

#include <algorithm>

#include "platform/adsdk/AdsSdk.h"

namespace gc {

glm::vec4 CloseControl::area(glm::vec2 screen) {
    // A finger's width on a phone, and no more than a small share of a big screen.
    const float side = std::clamp(std::min(screen.x, screen.y) * 0.09f, 44.0f, 96.0f);
    // On a 1080 by 1920 screen the side is 97.2 clamped to 96 and the margin 32, so the square
    // starts at 952, 1792.
    const float margin = side / 3;
    return {screen.x - margin - side, screen.y - margin - side, side, side};
}

bool CloseControl::contains(glm::vec2 screen, glm::vec2 point) {
    const glm::vec4 a = area(screen);
    return point.x >= a.x && point.x <= a.x + a.z && point.y >= a.y && point.y <= a.y + a.w;
}

void CloseControl::handle(const std::vector<Touch>& touches, glm::vec2 screen) {
    if (!AdsSdk::covering()) {
        // A press begun under one ad must not carry over to the next.
        finger_.reset();
        return;
    }
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began && !finger_ && contains(screen, t.position))
            finger_ = t.id;
        else if (t.phase == TouchPhase::Ended && finger_ == t.id) {
            // Lifting ends the press wherever the finger is; off the square it just cancels.
            finger_.reset();
            if (contains(screen, t.position))
                AdsSdk::closeFullScreen();
        }
    }
}

}  // namespace gc

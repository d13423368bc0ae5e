#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"

namespace gc {

// How a press ended, as the gesture recogniser classifies it.
enum class Click { None = -1, Tap = 0, Drag = 1, Zoom = 2, DoubleTap = 3 };

// Which way a touch moved, by its larger component; the numbers are the ones callers know.
enum class TouchDirection { Right = 1, Left = 2, Up = 3, Down = 4 };

// The gesture recogniser: where the current press started, whether its end was a tap, a
// double tap or a drag, the one-finger drag and two-finger pinch, and the pan and zoom of a
// view made of a scaled container (`target`) and the content inside it. Its state is the
// whole process's: one press at a time, shared by every button.
class Inpute {
  public:
    static constexpr float DOUBLE_TAP_WAIT = 0.25f;
    // The zoom's settings at the start of the process, and after reset().
    static constexpr float kMinZoom = 1.0f, kMaxZoom = 20.0f, kZoomSpeed = 4.0f;

    // The screen's size in world units.
    static inline glm::vec2 SCREEN_SIZE{0.0f};
    static inline float minZoom = kMinZoom;
    static inline float maxZoom = kMaxZoom;
    static inline float zoomSpeed = kZoomSpeed;

    // Measures the screen; until then no press is ever a tap.
    static void Initialize();
    static void OnInputDown();
    static void OnInputUp();
    static Click InputType();
    // Classifies like InputType, but reports a tap only after DOUBLE_TAP_WAIT, and not at all
    // when a double tap replaces it; a double tap is reported at once, a drag never.
    static void WaitInputType(Component& host, std::function<void(Click)> action);
    static glm::vec2 Drag();
    static float Zoom(Transform* target = nullptr, Transform* content = nullptr);
    static void ZoomingBackToBoundaries(Transform& target, Transform& content);
    static void SetTargetOnZoom(Transform& target, Transform& content, float value,
                                glm::vec2 position);
    // Equal sizes count as vertical.
    static TouchDirection GetTouchDirection(glm::vec2 touchDelta);
    static void SetBoundaries(Transform& target);

    // Everything back as at the start of the process.
    static void reset();

  private:
    static void RePosition(Transform& target);
    // Through the active camera, at depth 0; without one, as in a scene of UI only, a screen
    // pixel is a world unit.
    static glm::vec3 toWorld(glm::vec2 screen);

    // What the presses and the screen's measure leave behind; reset() starts it afresh.
    struct State {
        int skip = 0;
        bool rePosition = false;
        float MIN_SWIPE_DISTANCE = 0.0f;
        glm::vec2 firstPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        glm::vec2 INPUT_AREA{0.0f};
        SequenceHandle doubleClickWait;
        float lastZoom = 0.0f;
        double lastTapTime = 0.0;
    };
    static State state_;
};

// Defined outside the class: the struct's member defaults count only once the class is done.
inline Inpute::State Inpute::state_;

}  // namespace gc

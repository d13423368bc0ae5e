#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "toolkit/Inpute.h"

namespace gc::test {

// As at the start of the game: the clock, the input on the virtual screen (160 dpi, so a
// drag starts 8 pixels away) and the gesture recogniser measured on it.
inline void freshProcess() {
    Time::reset();
    InputState::current().reset();
    Inpute::reset();
    Inpute::Initialize();
}

// A running engine with a canvas on the virtual screen.
class CanvasFixture : public ::testing::Test {
  protected:
    void SetUp() override { freshProcess(); }
    static InputState& input() { return InputState::current(); }

    // A hidden object of `size` centred at `centre` with an image that takes pointers; the
    // caller adds its components and shows it, as a scene file's objects are put together
    // before they open.
    SceneObject& uiObject(glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = canvas.createChild("Control");
        o.setActive(false);
        UiRect& r = o.addComponent<UiRect>();
        r.anchorMin = r.anchorMax = glm::vec2(0.0f);
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        o.addComponent<UiImage>();
        return o;
    }

    Engine engine;
    UiSystem ui{engine};
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& o = engine.createObject("Canvas");
        o.addComponent<Canvas>();
        return o;
    }();
};

}  // namespace gc::test

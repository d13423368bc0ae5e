/*
 * Gives the UI tests a ready engine, UI system and canvas, along with short ways to build
 * rectangles and compare them. Tests add children under canvasObject, call ui.layOut() and then
 * read the placed rectangles.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace gc::test {

// Written with positional braces throughout the tests, so the order of the fields matters. Values
// left out keep their defaults: an empty spec is a 100 by 100 square in the middle of its parent.
struct RectSpec {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, position{0.0f}, size{100.0f}, pivot{0.5f};
};

// A running engine with a UI on a 1280 × 720 screen and one canvas of the same reference size.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time and input state outlive a single test, so they are reset before the canvas is made;
        // a screen size set by one test must not reach the next.
        Time::reset();
        InputState::current().reset();
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }

    static UiRect& addRect(SceneObject& o, const RectSpec& s) {
        UiRect& r = o.addComponent<UiRect>();
        r.anchorMin = s.anchorMin;
        r.anchorMax = s.anchorMax;
        r.anchoredPosition = s.position;
        r.sizeDelta = s.size;
        r.pivot = s.pivot;
        return r;
    }
    // A child with a rectangle and, unless `image` is false, an image that takes pointers.
    SceneObject& add(SceneObject& parent, std::string name, const RectSpec& s, bool image = true) {
        SceneObject& o = parent.createChild(std::move(name));
        addRect(o, s);
        if (image)
            o.addComponent<UiImage>();
        return o;
    }
    // In canvas units, not screen pixels. The object must have a UiRect, as the result is used
    // unchecked.
    static const Rect& rectOf(const SceneObject& o) { return o.getComponent<UiRect>()->rect(); }

    Engine engine;
    // Declared after the engine it refers to, so it is built later and destroyed first.
    UiSystem ui{engine};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

inline void expectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

}  // namespace gc::test

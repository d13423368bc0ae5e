/*
 * Checks where rectangles end up, from the bare placing arithmetic to whole trees on screens of
 * different shapes. The first tests call UiRect::place directly on a given parent; the others
 * build objects on the fixture's canvas and read the results after ui.layOut(). Several change
 * something between two passes, because placed rectangles are kept until the next pass and must
 * then take in what has changed.
 */
#include <cmath>
#include <functional>

#include "UiFixture.h"

namespace gc::test {
namespace {

// The spec goes in; min and size are the expected corner and extent, in the parent's units with y
// pointing up.
struct PlaceCase {
    const char* what;
    RectSpec spec;
    glm::vec2 min, size;
};

TEST(UiRectPlace, AnchorsPivotAndOffsetsInAParentOf400By300) {
    const Rect parent{{0, 0}, {400, 300}};
    // Size is the anchors' share of the parent plus the size delta. The pivot point lies between
    // the anchors by the pivot's fraction, shifted by the position, and the corner is that point
    // less pivot times size. For the middle-half case the width is 0.5 * 400 = 200, the pivot's x
    // is 200 + 10 = 210, and the left edge is 210 - 100 = 110.
    const PlaceCase cases[] = {
        {"point anchor in the middle, centred pivot",
         {{.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {150, 125},
         {100, 50}},
        {"stretched both ways with a 10 margin",
         {{0, 0}, {1, 1}, {0, 0}, {-20, -20}},
         {10, 10},
         {380, 280}},
        {"top-left corner, pivot top-left, inset 10",
         {{0, 1}, {0, 1}, {10, -10}, {50, 20}, {0, 1}},
         {10, 270},
         {50, 20}},
        {"bottom-right corner, pivot bottom-right",
         {{1, 0}, {1, 0}, {-5, 5}, {40, 40}, {1, 0}},
         {355, 5},
         {40, 40}},
        {"stretched across the middle half, point anchor up and down",
         {{.25f, .5f}, {.75f, .5f}, {10, 0}, {0, 30}},
         {110, 135},
         {200, 30}},
        // The list panel of the toolkit's layout: anchored on the top edge, 20 below it.
        {"panel hung from the top edge",
         {{.5f, 1}, {.5f, 1}, {0, -70}, {400, 100}},
         {0, 180},
         {400, 100}},
        {"pivot outside the rectangle",
         {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {2, -1}},
         {-20, 10},
         {10, 10}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RectSpec& s = c.spec;
        expectRect(UiRect::place(parent, s.anchorMin, s.anchorMax, s.position, s.size, s.pivot),
                   c.min, c.size);
    }
}

TEST(UiRectPlace, ParentOffsetCarriesOver) {
    const Rect parent{{100, 50}, {200, 100}};
    // The parent's top-right corner is at {300, 150}, and the rectangle hangs 20 back from it on
    // both axes.
    expectRect(UiRect::place(parent, {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1}), {280, 130},
               {20, 20});
}

using UiLayoutTest = UiFixture;

TEST_F(UiLayoutTest, NestedRectanglesFollowTheirParentsOnScreen) {
    // A panel with a 40 margin, a bar along its top, a button at the bar's right end.
    SceneObject& panel = add(*canvasObject, "Panel", {{0, 0}, {1, 1}, {0, 0}, {-80, -80}});
    SceneObject& bar = add(panel, "Bar", {{0, 1}, {1, 1}, {0, 0}, {0, 60}, {.5f, 1}});
    // The bar's right end is at x 1240; 10 in and 40 wide puts the left edge at 1190. Its middle
    // height is 650, so the bottom is at 630.
    SceneObject& button = add(bar, "Button", {{1, .5f}, {1, .5f}, {-10, 0}, {40, 40}, {1, .5f}});
    ui.layOut();
    expectRect(rectOf(panel), {40, 40}, {1200, 640});
    expectRect(rectOf(bar), {40, 620}, {1200, 60});
    expectRect(rectOf(button), {1190, 630}, {40, 40});

    // Retained: a change shows after the next pass, and moves what hangs below it.
    panel.getComponent<UiRect>()->sizeDelta = {-280, -80};
    expectRect(rectOf(button), {1190, 630}, {40, 40});
    engine.frame(0.01f);  // a frame nobody draws or touches lays nothing out
    expectRect(rectOf(button), {1190, 630}, {40, 40});
    ui.layOut();
    expectRect(rectOf(bar), {140, 620}, {1000, 60});
    expectRect(rectOf(button), {1090, 630}, {40, 40});
}

TEST_F(UiLayoutTest, AnObjectWithoutARectanglePassesItsParentsOn) {
    SceneObject& panel = add(*canvasObject, "Panel", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
    // Has no UiRect, so Fill stretches over the panel's 200 by 100 instead, rather than over the
    // canvas or nothing.
    SceneObject& group = panel.createChild("Group");
    SceneObject& fill = add(group, "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    ui.layOut();
    expectRect(rectOf(fill), {540, 310}, {200, 100});
}

TEST_F(UiLayoutTest, AMovedChildIsLaidOutInItsNewParent) {
    SceneObject& left = add(*canvasObject, "Left", {{0, 0}, {0, 1}, {0, 0}, {100, 0}, {0, .5f}});
    SceneObject& right = add(*canvasObject, "Right", {{1, 0}, {1, 1}, {0, 0}, {100, 0}, {1, .5f}});
    SceneObject& dot = add(left, "Dot", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}});
    ui.layOut();
    expectRect(rectOf(dot), {45, 355}, {10, 10});
    // Dot's own anchors and offsets are not touched, so its place can change through the new
    // parent alone: the middle of Right is x 1230, less half of 10 gives 1225.
    dot.setParent(&right, false);
    ui.layOut();
    expectRect(rectOf(dot), {1225, 355}, {10, 10});
}

// A pass places again only what changed; a change to any one of a rectangle's values, or to
// its parent's place, must be seen.
TEST_F(UiLayoutTest, EachValueChangedBetweenPassesMovesTheRectangle) {
    struct Case {
        const char* changed;
        std::function<void(UiRect& panel, UiRect& box)> change;
        glm::vec2 min, size;
    };
    // The box starts 100 wide about {640, 360}. With anchorMin.x at 0 the anchors span 640, so the
    // width is 740; the pivot falls halfway between them at x 320, and the left edge is 320 - 370
    // = -50. The first case changes nothing and checks that a repeated pass leaves the box where
    // it was.
    const Case cases[] = {
        {"nothing", [](UiRect&, UiRect&) {}, {590, 310}, {100, 100}},
        {"anchorMin",
         [](UiRect&, UiRect& b) {
             b.anchorMin = {0, .5f};
         },
         {-50, 310},
         {740, 100}},
        {"anchorMax",
         [](UiRect&, UiRect& b) {
             b.anchorMax = {1, .5f};
         },
         {590, 310},
         {740, 100}},
        {"anchoredPosition",
         [](UiRect&, UiRect& b) {
             b.anchoredPosition = {10, 20};
         },
         {600, 330},
         {100, 100}},
        {"sizeDelta",
         [](UiRect&, UiRect& b) {
             b.sizeDelta = {50, 50};
         },
         {615, 335},
         {50, 50}},
        {"pivot",
         [](UiRect&, UiRect& b) {
             b.pivot = {0, 0};
         },
         {640, 360},
         {100, 100}},
        {"the parent",
         [](UiRect& p, UiRect&) {
             p.anchoredPosition = {100, 0};
         },
         {690, 310},
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        SceneObject& panel = add(*canvasObject, "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
        SceneObject& box = add(panel, "Box", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}});
        // This pass places the box with its starting values, so that the second has an earlier
        // result to compare with. Without it a missed change would go unnoticed.
        ui.layOut();
        c.change(*panel.getComponent<UiRect>(), *box.getComponent<UiRect>());
        ui.layOut();
        expectRect(rectOf(box), c.min, c.size);
        // Every case builds its own panel; removing it and running a frame keeps cases from piling
        // up on the canvas.
        panel.destroy();
        engine.frame(0.01f);
    }
}

TEST_F(UiLayoutTest, AnInactivePanelIsPlacedOnceItIsShown) {
    SceneObject& panel = add(*canvasObject, "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    panel.setActive(false);
    SceneObject& inner = add(panel, "Inner", {{0, 0}, {0, 0}, {5, 5}, {10, 10}, {0, 0}});
    ui.layOut();
    // Inner's own values are the same in both passes. Showing the panel must be enough to get it
    // placed, even though nothing in its rectangle has changed.
    panel.setActive(true);
    ui.layOut();
    expectRect(rectOf(inner), {5, 5}, {10, 10});
}

// One screen with the canvas setting to use on it, then the expected pixels per canvas unit and
// the expected canvas size in its own units.
struct ScreenCase {
    const char* what;
    glm::vec2 screen;
    float matchHeight;
    float scale;
    glm::vec2 canvasSize;
};

TEST_F(UiLayoutTest, CanvasScalesItsReferenceToEveryScreen) {
    // A pause button kept 20 units in from the top-right corner, and a bar across the bottom.
    SceneObject& pause =
        add(*canvasObject, "Pause", {{1, 1}, {1, 1}, {-20, -20}, {100, 100}, {1, 1}});
    SceneObject& bar = add(*canvasObject, "Bar", {{0, 0}, {1, 0}, {0, 0}, {0, 80}, {.5f, 0}});
    // With matchHeight 0 the scale is screen width over 1280, with 1 it is height over 720. The
    // blend is geometric: ratios of 1 and 2 at one half give the square root of 2, not 1.5. The
    // canvas size is the screen divided by the scale, so the tablet's 2048 / 2.1333 comes to 960.
    const ScreenCase cases[] = {
        {"the reference itself", {1280, 720}, 0, 1, {1280, 720}},
        {"a tall phone held sideways, by width",
         {2340, 1080},
         0,
         2340.0f / 1280,
         {1280, 1080 * 1280 / 2340.0f}},
        {"a tall phone held upright, by width", {1080, 2340}, 0, 0.84375f, {1280, 2340 / 0.84375f}},
        {"a 4:3 tablet, by height", {2048, 1536}, 1, 1536.0f / 720, {960, 720}},
        {"a blend halfway between width and height",
         {1280, 1440},
         0.5f,
         std::sqrt(2.0f),
         {1280 / std::sqrt(2.0f), 1440 / std::sqrt(2.0f)}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->matchHeight = c.matchHeight;
        // Screen and matchHeight are both set before the pass, which works out the scale from
        // them.
        InputState::current().setScreen(c.screen, 160);
        ui.layOut();
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
        expectRect(canvas->rect(), {0, 0}, c.canvasSize);
        const Rect p = pause.getComponent<UiRect>()->screenRect();
        // Offsets scale along with sizes: on the tablet the 20 units become about 42.7 pixels in
        // from the corner.
        EXPECT_NEAR(p.max().x, c.screen.x - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(p.max().y, c.screen.y - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(p.size.x, 100 * c.scale, 1e-2f);
        const Rect b = bar.getComponent<UiRect>()->screenRect();
        // Stretched by its anchors, the bar meets both screen edges at any scale, while its height
        // of 80 units grows or shrinks with it.
        expectRect(b, {0, 0}, {c.screen.x, 80 * c.scale});
    }
}

}  // namespace
}  // namespace gc::test

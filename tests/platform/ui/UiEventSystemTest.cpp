/*
 * Drives the UI event system with made-up fingers and checks which objects are told what, and in
 * which order. Buttons carry a recorder that appends to one journal held by the fixture, so a test
 * compares a whole sequence across objects. Most of the tests call the event system directly after
 * a layout pass, because hits are found against placed rectangles; the last one goes through
 * InputState and the UI system's input pass instead. Screen and canvas have the same size here, so
 * finger positions and canvas units agree.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"

namespace gc::test {
namespace {

using Journal = std::vector<std::string>;

// Writes each pointer event it takes into a shared journal as "name:event".
class PointerRecorder : public Component, public PointerHandler {
  public:
    // The journal is held by reference so that several recorders interleave in one list; it must
    // stay alive for as long as events can arrive.
    PointerRecorder(Journal& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerMove(const PointerEvent&) override { note("move"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }

  private:
    void note(const char* what) { journal_.push_back(name_ + ":" + what); }
    Journal& journal_;
    std::string name_;
};

class UiEventTest : public UiFixture {
  protected:
    // Both anchors sit at the parent's bottom-left corner and the pivot stays at its default
    // middle, so the position is the button's centre. A centre of {200, 200} with the default size
    // covers 150 to 250 on both axes.
    SceneObject& button(SceneObject& parent, const std::string& name, glm::vec2 centre,
                        glm::vec2 size = {100, 100}) {
        SceneObject& o = add(parent, name, {{0, 0}, {0, 0}, centre, size});
        o.addComponent<PointerRecorder>(journal, name);
        return o;
    }
    // Lays out first so that objects added or switched since the last pass are hit where they now
    // stand. A plain tap on one button leaves five journal entries, with the press at index 1.
    void tap(glm::vec2 at) {
        ui.layOut();
        ui.events().fingerDown(0, at);
        ui.events().fingerUp(0, at);
    }
    Journal journal;
};

TEST_F(UiEventTest, ATapOnAButtonSendsEnterDownUpClickExit) {
    button(*canvasObject, "A", {200, 200});
    tap({210, 190});
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(UiEventTest, TheTopmostOfOverlappingButtonsTakesThePress) {
    struct Case {
        const char* what;
        bool topActive, topTakesPointers;
        std::string expected;
    };
    const Case cases[] = {
        {"the later sibling lies on top", true, true, "Top:down"},
        {"an inactive one on top is passed over", false, true, "Under:down"},
        {"one on top that lets pointers through is passed over", true, false, "Under:down"},
    };
    SceneObject& under = button(*canvasObject, "Under", {200, 200});
    // Top covers x 190 to 290 and Under 150 to 250, so the press at x 220 lies in both.
    SceneObject& top = button(*canvasObject, "Top", {240, 200});
    (void)under;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        top.setActive(c.topActive);
        top.getComponent<UiImage>()->acceptsPointer = c.topTakesPointers;
        journal.clear();
        ui.layOut();
        ui.events().fingerDown(0, {220, 200});
        // Stops before journal[1] is read if the press reached nothing; index 0 holds the enter.
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal[1], c.expected);
        // Lets go of finger 0 so that the next case starts with a fresh press; what the lift
        // records is cleared there.
        ui.events().fingerUp(0, {220, 200});
    }
}

TEST_F(UiEventTest, AChildDrawnOverItsParentTakesThePressInItsOwnArea) {
    SceneObject& parent = button(*canvasObject, "Parent", {300, 300}, {200, 200});
    // The child covers 200 to 240 on both axes, so 205 lies in both rectangles and 350 in the
    // parent alone. The parent's recorder stays silent during the first tap: an event taken by the
    // child is not passed up as well.
    button(parent, "Child", {20, 20}, {40, 40});  // at the parent's bottom-left corner
    tap({205, 205});
    tap({350, 350});
    EXPECT_EQ(journal,
              (Journal{"Child:enter", "Child:down", "Child:up", "Child:click", "Child:exit",
                       "Parent:enter", "Parent:down", "Parent:up", "Parent:click", "Parent:exit"}));
}

TEST_F(UiEventTest, APanelInFrontBlocksTheButtonsBehindIt) {
    button(*canvasObject, "Play", {640, 360});
    // A dialog over the whole screen with nothing that takes events but its own button.
    SceneObject& dialog = add(*canvasObject, "Dialog", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    button(dialog, "Close", {100, 100});
    tap({640, 360});
    // The dialog's image has no handler, nor has anything above it, so the press is swallowed
    // rather than falling through to Play.
    EXPECT_TRUE(journal.empty());
    tap({100, 100});
    EXPECT_EQ(journal.at(1), "Close:down");
    journal.clear();
    dialog.setActive(false);
    tap({640, 360});
    EXPECT_EQ(journal.at(1), "Play:down");
}

TEST_F(UiEventTest, ALabelOrIconOnAButtonPassesThePressToTheButton) {
    SceneObject& play = button(*canvasObject, "Play", {640, 360}, {300, 100});
    SceneObject& caption = play.createChild("Caption");
    addRect(caption, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    caption.addComponent<TextLabel>().text = "Play";
    // Centred 30 units in from the button's left edge at x 490, so it covers x 500 to 540 and the
    // second tap at 520 lands on it. Unlike the dialog's image, it has a parent with a handler,
    // which gets the press.
    add(play, "Icon", {{0, .5f}, {0, .5f}, {30, 0}, {40, 40}});  // an image without handlers
    tap({640, 360});
    tap({520, 360});
    EXPECT_EQ(journal.at(1), "Play:down");
    // The first tap fills entries 0 to 4, so the second tap's press is entry 6.
    EXPECT_EQ(journal.at(6), "Play:down");
}

TEST_F(UiEventTest, AHigherCanvasLiesOnTopOfALowerOne) {
    button(*canvasObject, "Game", {640, 360});
    SceneObject& overlay = engine.createObject("Overlay");
    overlay.addComponent<Canvas>().sortOrder = 1;
    button(overlay, "Ad", {640, 360});
    // Raised after the overlay was set up with order 1, so neither the later creation nor the
    // earlier value may decide the hit.
    canvas->sortOrder = 2;
    tap({640, 360});
    EXPECT_EQ(journal.at(1), "Game:down");
}

TEST_F(UiEventTest, AFingerSlidingOffSendsExitAtOnceAndNoClick) {
    button(*canvasObject, "A", {200, 200});
    ui.layOut();
    ui.events().fingerDown(0, {200, 200});
    ui.events().fingerMove(0, {220, 200});
    ui.events().fingerMove(0, {400, 200});
    ui.events().fingerUp(0, {400, 200});
    // The button ends at x 250. Leaving it sends exit before the move, yet the pressed button
    // still gets the move and the lift. No second exit follows, since the finger was already
    // outside.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:move", "A:exit", "A:move", "A:up"}));
}

TEST_F(UiEventTest, AFingerThatComesBackAndLiftsClicks) {
    button(*canvasObject, "A", {200, 200});
    button(*canvasObject, "B", {400, 200});
    ui.layOut();
    ui.events().fingerDown(0, {200, 200});
    ui.events().fingerMove(0, {400, 200});
    ui.events().fingerMove(0, {200, 200});
    ui.events().fingerUp(0, {200, 200});
    // B gets enter and exit while the finger passes over it, but moves still go to A, which took
    // the press. Whether a click follows is settled by where the finger is at the lift, not by
    // where it has been.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:exit", "B:enter", "A:move", "B:exit",
                                "A:enter", "A:move", "A:up", "A:click", "A:exit"}));
}

TEST_F(UiEventTest, FingersAreTrackedApartAndACancelledOneDoesNotClick) {
    button(*canvasObject, "A", {200, 200});
    button(*canvasObject, "B", {400, 200});
    ui.layOut();
    ui.events().fingerDown(0, {200, 200});
    ui.events().fingerDown(1, {400, 200});
    ui.events().fingerUp(1, {400, 200});
    // Finger 1 has already clicked B by now, which must not disturb finger 0's hold on A.
    // Cancelling still sends up and exit so that A can drop its pressed look, but no click.
    ui.events().fingerCancel(0);
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click",
                                "B:exit", "A:up", "A:exit"}));
    EXPECT_EQ(ui.events().pressedBy(0), nullptr);
}

TEST_F(UiEventTest, AButtonThatHidesItselfOnPressGetsNoMoreEvents) {
    // A second handler on the same object as the recorder, added after it, so the journal shows
    // the press before the button hides.
    struct HideOnDown : Component, PointerHandler {
        void onPointerDown(const PointerEvent&) override { object().setActive(false); }
    };
    SceneObject& a = button(*canvasObject, "A", {200, 200});
    a.addComponent<HideOnDown>();
    tap({200, 200});
    // Not even up or exit is sent once the button is inactive, although the tap still lifts the
    // finger.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down"}));
}

TEST_F(UiEventTest, AButtonDestroyedWhilePressedIsForgotten) {
    SceneObject& a = button(*canvasObject, "A", {200, 200});
    ui.layOut();
    ui.events().fingerDown(0, {200, 200});
    a.destroy();
    // A frame runs between the destruction and the lift, so the lift comes when the pressed object
    // is no longer there to be told.
    engine.frame(0.01f);
    ui.events().fingerUp(0, {200, 200});
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down"}));
}

// The frame's touches as the input feeds them, through the UI system's own input pass.
TEST_F(UiEventTest, WhileTheScreenIsCoveredOnlyLiftsReachTheUi) {
    button(*canvasObject, "A", {200, 200});
    bool covered = false;
    // Captures the flag by reference, so setting it later in the test covers the screen without
    // installing a new callback.
    ui.screenCovered = [&] { return covered; };
    InputState& input = InputState::current();
    // Keeps the order of a real frame: start the new input frame, feed its touches, then let the
    // UI read them. Nothing here calls layOut, yet the press finds A, so the input pass sees to
    // the layout itself.
    const auto frame = [&](auto feed) {
        input.beginFrame();
        feed();
        ui.handleInput();
    };

    // A finger held when the cover comes is let go of when it lifts, without a click.
    frame([&] { input.touchDown(0, {200, 200}); });
    covered = true;
    frame([&] { input.touchMove(0, {205, 200}); });
    frame([&] { input.touchUp(0, {205, 200}); });
    // The touch at {205, 200} is still inside A, so without the cover there would be a move and a
    // click here.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:up", "A:exit"}));

    // A tap under the cover presses nothing.
    journal.clear();
    // This press is dropped, so its lift has no pressed object to report to.
    frame([&] { input.touchDown(1, {200, 200}); });
    frame([&] { input.touchUp(1, {200, 200}); });
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace gc::test

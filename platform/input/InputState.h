#pragma once

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ActionMap.h"
#include "platform/input/Key.h"

namespace gc {

// A finger, or the desktop's left mouse button as finger 0, in one frame.
enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  // screen pixels from the bottom-left corner
};

// The keyboard, the touches, the pointer and the screen as the game reads them in a frame.
// The window and the headless driver feed the same state, so a script presses what a player
// would. Kept free of any window library, so that the browser build can feed it too.
class InputState {
  public:
    // The screen of a run without a window.
    static constexpr glm::vec2 kVirtualScreen{1280.0f, 720.0f};
    static constexpr float kVirtualDpi = 160.0f;

    // The one the game reads; the frame loops feed it.
    static InputState& current();

    InputState() : actions_(*this) {}
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Nothing held, no quit asked, the virtual screen: as at the start of a run.
    void reset();
    // Before a frame's input is gathered: this frame's edges and touches are dropped, held
    // keys and fingers stay.
    void beginFrame();

    void keyDown(Key key);
    void keyUp(Key key);
    bool keyHeld(Key key) const { return held_[index(key)]; }
    bool keyWentDown(Key key) const { return wentDown_[index(key)]; }
    bool keyWentUp(Key key) const { return wentUp_[index(key)]; }
    // Whether any of a set of keys is held, or went down this frame.
    bool anyKeyHeld(const std::bitset<kKeyCount>& keys) const { return (held_ & keys).any(); }
    bool anyKeyWentDown(const std::bitset<kKeyCount>& keys) const {
        return (wentDown_ & keys).any();
    }
    // True for the first to ask about a key that went down this frame, so that of several
    // things a press could do, one does it.
    bool takePress(Key key);

    void touchDown(int id, glm::vec2 position);
    // A move or an up of a finger that isn't held only moves the pointer.
    void touchMove(int id, glm::vec2 position);
    void touchUp(int id, glm::vec2 position);
    // This frame's touch changes, in the order they happened.
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchHeld(int id) const;
    std::vector<int> heldTouches() const;
    // Where each held finger is, in the order they went down.
    std::vector<glm::vec2> heldTouchPositions() const;

    // Where the pointer or the last finger was last seen, held or not.
    glm::vec2 pointerPosition() const { return pointer_; }
    // How far finger 0 was dragged this frame, in pixels.
    glm::vec2 pointerDrag() const { return drag_; }

    void setScreen(glm::vec2 size, float dpi) {
        screen_ = size;
        dpi_ = dpi;
    }
    glm::vec2 screenSize() const { return screen_; }
    float dpi() const { return dpi_; }

    // The window went to the background: held keys are let go, since their ups will go
    // elsewhere, and focusLost() reads true for this frame.
    void loseFocus();
    bool focusLost() const { return focusLost_; }
    // As takePress, for the focus going.
    bool takeFocusLost();

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The game's actions over these keys, and what on-screen controls feed in.
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }

  private:
    struct HeldTouch {
        int id;
        glm::vec2 position;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    HeldTouch* findHeld(int id);

    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> wentDown_;
    std::bitset<kKeyCount> wentUp_;
    std::bitset<kKeyCount> taken_;
    bool focusLossTaken_ = false;
    std::vector<Touch> touches_;
    std::vector<HeldTouch> heldTouches_;
    glm::vec2 pointer_{0.0f};
    glm::vec2 drag_{0.0f};
    glm::vec2 screen_ = kVirtualScreen;
    float dpi_ = kVirtualDpi;
    bool quitRequested_ = false;
    bool focusLost_ = false;
    ActionMap actions_;
};

}  // namespace gc

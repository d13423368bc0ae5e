#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace gc {

// A pointer going down, moving while down, or going up, as a touch screen reports it. The
// desktop's mouse is finger 0.
struct FingerEvent {
    enum class Phase { Down, Move, Up };
    int finger = 0;
    Phase phase = Phase::Down;
    glm::vec2 position{0.0f};  // drawable pixels from the top-left corner
};

// What the window reported since the last frame. Kept free of any window library so that the
// game's input module, and the browser build, can read it.
class InputState {
  public:
    // Before gathering a frame's events: the events and presses of the last frame are dropped,
    // held fingers and the quit request stay.
    void beginFrame();

    void fingerDown(int finger, glm::vec2 position);
    void fingerMove(int finger, glm::vec2 position);
    void fingerUp(int finger, glm::vec2 position);
    void keyPressed(std::string name);
    void requestQuit() { quitRequested_ = true; }

    const std::vector<FingerEvent>& fingerEvents() const { return events_; }
    bool fingerHeld(int finger) const;
    const std::vector<int>& heldFingers() const { return held_; }
    // Where the pointer was last seen, held or not.
    glm::vec2 pointerPosition() const { return pointer_; }

    // Keys by their display names ("Escape", "F12", "A"), pressed this frame.
    const std::vector<std::string>& keysPressed() const { return keys_; }
    bool wasPressed(std::string_view key) const;

    bool quitRequested() const { return quitRequested_; }

  private:
    std::vector<FingerEvent> events_;
    std::vector<int> held_;
    std::vector<std::string> keys_;
    glm::vec2 pointer_{0.0f};
    bool quitRequested_ = false;
};

}  // namespace gc

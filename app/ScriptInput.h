#pragma once

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputState.h"

namespace gc {

// A script's key and touch lines, fed into the input frame by frame: each waits for the next
// frame, and a tapped key goes up again in the frame after, unless a script holds it.
class ScriptInput {
  public:
    void tap(Key key) { pending_.push_back({Change::Tap, key}); }
    void hold(Key key) { pending_.push_back({Change::Hold, key}); }
    void release(Key key) { pending_.push_back({Change::Release, key}); }
    void touch(TouchPhase phase, int id, glm::vec2 at) {
        pending_.push_back({Change::Touch, Key::A, phase, id, at});
    }
    // The window going to the background, as a player switching away does.
    void loseFocus() { pending_.push_back({Change::FocusLost, Key::A}); }

    // After input.beginFrame(), before the frame runs.
    void applyTo(InputState& input);

  private:
    struct Change {
        enum Kind { Tap, Hold, Release, Touch, FocusLost } kind;
        Key key;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        glm::vec2 at{0.0f};
    };

    std::vector<Change> pending_;
    std::vector<Key> tapped_;  // down in the last frame, up in this one
    std::bitset<kKeyCount> holding_;
};

}  // namespace gc

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gc {

// Keys a script pressed, frame by frame: a key pressed between frames goes down in the
// next frame and up in the one after. Nothing reads it yet; the keyboard input will.
class ScriptInput {
  public:
    void press(std::string key) { pending_.push_back(std::move(key)); }

    // Before each frame.
    void beginFrame() { up_ = std::exchange(down_, std::exchange(pending_, {})); }

    const std::vector<std::string>& keysDown() const { return down_; }
    const std::vector<std::string>& keysUp() const { return up_; }

  private:
    std::vector<std::string> pending_;
    std::vector<std::string> down_;
    std::vector<std::string> up_;
};

}  // namespace gc

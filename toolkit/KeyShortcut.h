#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace gc {

class ComponentRegistry;
class SceneObject;

// A key that clicks the button on this object, as a tap on it would: only while a tap could
// reach it (shown, interactable, and not covered by a panel in front at its middle). Of the
// reachable buttons that share a key, one press clicks the one in front, so one key means
// what the button in front means: Escape pauses, and resumes once the pause panel covers the
// pause button.
class KeyShortcut : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Key key = Key::Escape;
    // Also clicks when the window loses focus, so a player who looks away finds it paused.
    bool onFocusLost = false;

  protected:
    void onFrame() override;

  private:
    using Wants = std::function<bool(const KeyShortcut&)>;

    bool reachable() const;
    // Clicks the frontmost reachable button whose shortcut `wants` the trigger.
    static void clickFrontmost(const Wants& wants);
    static void collect(const SceneObject& o, const Wants& wants, KeyShortcut*& front);
};

}  // namespace gc

/*
 * Drains the queued script changes into InputState in the order they were queued, after first
 * lifting the keys tapped in the previous call.
 */
#include "app/ScriptInput.h"

namespace gc {

void ScriptInput::applyTo(InputState& input) {
    // A tap followed by a hold of the same key leaves its holding_ bit set, so the key stays down
    // here until a Release.
    for (Key key : tapped_)
        if (!holding_[static_cast<std::size_t>(key)])
            input.keyUp(key);
    // Must be emptied before the loop, which refills it with the taps to lift on the next call.
    tapped_.clear();
    for (const Change& c : pending_) {
        switch (c.kind) {
            case Change::Tap:
                input.keyDown(c.key);
                tapped_.push_back(c.key);
                break;
            case Change::Hold:
                holding_[static_cast<std::size_t>(c.key)] = true;
                input.keyDown(c.key);
                break;
            case Change::Release:
                holding_[static_cast<std::size_t>(c.key)] = false;
                input.keyUp(c.key);
                break;
            case Change::Touch:
                if (c.phase == TouchPhase::Began)
                    input.touchDown(c.id, c.at);
                else if (c.phase == TouchPhase::Moved)
                    input.touchMove(c.id, c.at);
                else
                    input.touchUp(c.id, c.at);
                break;
            case Change::FocusLost:
                holding_.reset();
                input.loseFocus();
                break;
        }
    }
    pending_.clear();
}

}  // namespace gc

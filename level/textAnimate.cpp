/*
 * Copies the selected level number on the first frame, then runs a coroutine that reveals that
 * level's caption one character more at a time, pushing each longer prefix into the label.
 */
#include "level/textAnimate.h"

#include "level/gameMgr.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace gc {

void textAnimate::onFirstFrame() {
    levelSelected = gameMgr::selectedLevel;
    startSequence(ShowText());
}

Sequence textAnimate::ShowText() {
    // Level 1 reads index 0; a number below 1 or above the list's size types nothing.
    if (levelSelected < 1 || levelSelected > static_cast<int>(objectives_text.size()))
        co_return;
    const std::string caption = objectives_text[levelSelected - 1];
    // Starts at 0 and includes the full length, so "Go" gives "", "G" and "Go", with a wait after
    // each.
    for (std::size_t i = 0; i <= caption.size(); ++i) {
        currentText = caption.substr(0, i);
        if (auto* label = object().getComponent<TextLabel>())
            label->setText(currentText);
        co_await waitSeconds(delay);
    }
}

void textAnimate::describe(ComponentRegistry& registry) {
    registry.describe<textAnimate>("textAnimate")
        .state("levelSelected", &textAnimate::levelSelected)
        .field("delay", &textAnimate::delay)
        .field("objectives_text", &textAnimate::objectives_text)
        .state("currentText", &textAnimate::currentText);
}

}  // namespace gc

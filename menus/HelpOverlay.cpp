/*
 * Decides frame by frame whether a help panel shows. onFrame works in a fixed order: the
 * first-time showing, then stepping aside for other panels, then the keys. Show and Hide both stop
 * the pending hideLater sequence held in hiding_, so at most one timeout is running.
 */
#include "menus/HelpOverlay.h"

#include <algorithm>

#include "level/ProgressKeys.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void HelpOverlay::showFirstTime() {
    if (ProgressKeys::get(ProgressKeys::helpShown, HelpState::NotShown) == HelpState::Shown)
        return;
    // Stored before showing, so the help counts as shown even if the player closes it or leaves
    // early.
    ProgressKeys::set(ProgressKeys::helpShown, HelpState::Shown);
    Show();
}

void HelpOverlay::onFrame() {
    // An unset dialog never triggers this, and levelStarted_ keeps it to one time per component
    // even if the dialog opens and closes again.
    if (!levelStarted_ && objectivesDialog && !objectivesDialog->activeSelf()) {
        levelStarted_ = true;
        showFirstTime();
    }
    // Help opened while something covers it, by the first showing above or by a key in an earlier
    // frame, is hidden here and remembered in steppedAside_.
    if (covered()) {
        if (showing()) {
            Hide();
            steppedAside_ = true;
        }
    } else if (steppedAside_) {
        steppedAside_ = false;
        // Gives the full time again: help covered after 5 of its 12 seconds gets another 12.
        Show();
    }
    const InputState& input = InputState::current();
    if (!input.keyWentDown(Key::F1) && !input.keyWentDown(Key::H))
        return;
    if (showing())
        Hide();
    else
        Show();
}

void HelpOverlay::Show() {
    setActive(panel, true);
    // A second show starts the time afresh.
    hiding_.stop();
    hiding_ = startSequence(hideLater());
}

void HelpOverlay::Hide() {
    hiding_.stop();
    setActive(panel, false);
}

bool HelpOverlay::showing() const {
    // Asks for the panel's own switch, whereas covered() asks whether a panel is active together
    // with its parents.
    return panel && panel->activeSelf();
}

bool HelpOverlay::covered() const {
    // An empty list gives false, and unset entries are skipped.
    return std::any_of(makesWayFor.begin(), makesWayFor.end(),
                       [](const Ref<SceneObject>& p) { return p && p->activeInHierarchy(); });
}

Sequence HelpOverlay::hideLater() {
    co_await waitSeconds(shownSeconds);
    // Not Hide(), which would stop this very sequence through hiding_ while it is running.
    // steppedAside_ isn't set either, so help that timed out doesn't come back when another panel
    // goes.
    setActive(panel, false);
}

void HelpOverlay::describe(ComponentRegistry& registry) {
    registry.describe<HelpOverlay>("HelpOverlay")
        .field("panel", &HelpOverlay::panel)
        .field("objectivesDialog", &HelpOverlay::objectivesDialog)
        .field("makesWayFor", &HelpOverlay::makesWayFor)
        .field("shownSeconds", &HelpOverlay::shownSeconds)
        .operation("Show", &HelpOverlay::Show)
        .operation("Hide", &HelpOverlay::Hide);
}

}  // namespace gc

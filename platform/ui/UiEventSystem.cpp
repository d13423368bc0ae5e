/*
 * Tracks each finger from down to up or cancel, remembering the object it pressed and the one it
 * is over. Every down, move and up finds the target afresh, settles exit and enter through
 * moveOver, and then notifies the pressed object. Objects are held by Ref because handlers may
 * destroy them between events.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/ui/Canvas.h"

namespace gc {

// Relies on the canvases coming topmost first: the first hit ends the search.
SceneObject* UiEventSystem::hitAt(glm::vec2 screen) const {
    for (Canvas* canvas : canvases_())
        if (SceneObject* hit = canvas->tree().hitAt(screen))
            return hit;
    return nullptr;
}

// The topmost canvas with a hit decides, even when what it hits takes no events.
SceneObject* UiEventSystem::targetAt(glm::vec2 screen) const {
    for (Canvas* canvas : canvases_())
        if (canvas->tree().hitAt(screen))
            return canvas->tree().targetAt(screen);
    return nullptr;
}

// Takes a null target and does nothing, so callers needn't check theirs.
void UiEventSystem::send(SceneObject* target, Call call, const PointerEvent& e) {
    if (!target)
        return;
    // A handler may switch its object off or destroy it: each is asked again as its turn
    // comes, and the list is copied since a handler may add components.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components())
        components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !c->activeAndEnabled())
            continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c))
            (h->*call)(e);
    }
}

// The delta is measured from the finger's stored position, so build the event before updating
// that: from (100, 50) to (110, 50) gives (10, 0), but zero if the position were stored first.
PointerEvent UiEventSystem::event(int finger, const Finger& f, glm::vec2 screen) const {
    return {finger, screen, f.pressPosition, screen - f.position};
}

// Stores the new object before sending, so a handler that calls back in finds the state already
// updated. Exit goes out before enter, and either side may be null.
void UiEventSystem::moveOver(Finger& f, SceneObject* target, const PointerEvent& e) {
    if (f.over.get() == target)
        return;
    SceneObject* left = f.over.get();
    f.over = target;
    send(left, &PointerHandler::onPointerExit, e);
    send(target, &PointerHandler::onPointerEnter, e);
}

void UiEventSystem::fingerDown(int finger, glm::vec2 screen) {
    if (fingers_.count(finger))
        fingerCancel(finger);  // a second down without an up: the first press is lost
    Finger& f = fingers_[finger];
    // Both positions start at the touch point, which makes the first delta zero.
    f.pressPosition = f.position = screen;
    SceneObject* target = targetAt(screen);
    const PointerEvent e = event(finger, f, screen);
    moveOver(f, target, e);
    // Set after the enter event and before the down event, so pressedBy() already answers with the
    // target inside onPointerDown.
    f.pressed = target;
    send(target, &PointerHandler::onPointerDown, e);
}

void UiEventSystem::fingerMove(int finger, glm::vec2 screen) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    Finger& f = it->second;
    const PointerEvent e = event(finger, f, screen);
    f.position = screen;
    moveOver(f, targetAt(screen), e);
    // Goes to the pressed object even when the finger has slid off it, which is what lets a drag
    // continue outside.
    send(f.pressed.get(), &PointerHandler::onPointerMove, e);
}

void UiEventSystem::fingerUp(int finger, glm::vec2 screen) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    // Copied and erased before any event goes out, so handlers see the finger as already lifted
    // and one that starts it anew isn't undone here.
    Finger f = it->second;
    fingers_.erase(it);
    const PointerEvent e = event(finger, f, screen);
    f.position = screen;
    // Looks again at the lift point, so the click below is judged by where the finger lifted, not
    // by its last move.
    moveOver(f, targetAt(screen), e);
    SceneObject* pressed = f.pressed.get();
    send(pressed, &PointerHandler::onPointerUp, e);
    // Reads `over` again after the up event: if that handler destroyed the object, the Ref is null
    // and no click follows.
    if (pressed && f.over.get() == pressed)
        send(pressed, &PointerHandler::onPointerClick, e);
    // A lifted finger is over nothing any more.
    send(f.over.get(), &PointerHandler::onPointerExit, e);
}

void UiEventSystem::fingerCancel(int finger) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    const Finger f = it->second;
    fingers_.erase(it);
    // No new position is known, so the last one is used and the delta is zero.
    const PointerEvent e = event(finger, f, f.position);
    send(f.pressed.get(), &PointerHandler::onPointerUp, e);
    send(f.over.get(), &PointerHandler::onPointerExit, e);
}

// Null for a finger that isn't down, one that pressed nothing, or one whose pressed object is
// gone.
SceneObject* UiEventSystem::pressedBy(int finger) const {
    const auto it = fingers_.find(finger);
    return it == fingers_.end() ? nullptr : it->second.pressed.get();
}

}  // namespace gc

#include "toolkit/KeyShortcut.h"

#include "platform/core/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "toolkit/IButton.h"

namespace gc {

void KeyShortcut::onFrame() {
    InputState& input = InputState::current();
    // The first shortcut to see the press picks for all: a click may show the panel whose
    // button shares the key, and that one must wait for a new press.
    if (input.keyWentDown(key) && input.takePress(key)) {
        const Key pressed = key;
        clickFrontmost([pressed](const KeyShortcut& s) { return s.key == pressed; });
    }
    if (onFocusLost && input.takeFocusLost())
        clickFrontmost([](const KeyShortcut& s) { return s.onFocusLost; });
}

bool KeyShortcut::reachable() const {
    const IButton* button = object().getComponent<IButton>();
    const UiRect* rect = object().getComponent<UiRect>();
    UiSystem* ui = UiSystem::current();
    if (!enabled() || !button || !button->interactable || !rect || !ui)
        return false;
    for (const SceneObject* hit = ui->events().hitAt(rect->screenRect().centre()); hit;
         hit = hit->parent())
        if (hit == &object())
            return true;
    return false;
}

void KeyShortcut::clickFrontmost(const Wants& wants) {
    UiSystem* ui = UiSystem::current();
    if (!ui)
        return;
    ui->layOut();  // so that reachability is judged by where the buttons stand now
    // In drawing order, so the last one found lies in front.
    KeyShortcut* front = nullptr;
    for (const Canvas* canvas : ui->canvases())
        collect(canvas->object(), wants, front);
    if (front)
        front->object().getComponent<IButton>()->onClick.invoke();
}

void KeyShortcut::collect(const SceneObject& o, const Wants& wants, KeyShortcut*& front) {
    if (!o.activeInHierarchy())
        return;
    if (auto* shortcut = o.getComponent<KeyShortcut>();
        shortcut && wants(*shortcut) && shortcut->reachable())
        front = shortcut;
    for (const auto& child : o.children())
        collect(*child, wants, front);
}

template <>
struct FieldCodec<Key> {
    static constexpr const char* name =
        "a key: a letter, a digit, space, escape, enter, tab, backspace, up, down, left, right, "
        "shift, ctrl, alt or f1 to f12";
    static void read(Key& v, const JsonValue& j, const FieldContext&) {
        const auto key = j.isString() ? keyFromName(j.string()) : std::nullopt;
        if (!key)
            throw FieldError(std::string("expected ") + name);
        v = *key;
    }
    static std::string text(const Key& v) { return std::string(keyName(v)); }
};

void KeyShortcut::describe(ComponentRegistry& registry) {
    registry.describe<KeyShortcut>("KeyShortcut")
        .field("key", &KeyShortcut::key)
        .field("onFocusLost", &KeyShortcut::onFocusLost);
}

}  // namespace gc

/*
 * Tells the component registry about the toolkit's components under text names. The codecs come
 * first, turning axes, actions and keys to and from text; describeButton then registers what the
 * button types share, and describeToolkitComponents makes the registrations, adding each type's
 * own fields.
 */
#include "toolkit/ToolkitComponents.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Event.h"
#include "toolkit/AnimatorButton.h"
#include "toolkit/ClosePanel.h"
#include "toolkit/Code.h"
#include "toolkit/ColorButton.h"
#include "toolkit/IButton.h"
#include "toolkit/KeyShortcut.h"
#include "toolkit/LoadingScreen.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OnScreenJoystick.h"
#include "toolkit/PanelPages.h"
#include "toolkit/ScreenFade.h"
#include "toolkit/SpriteButton.h"

namespace gc {

namespace {

// Sized by kAxisCount: an entry too many fails to compile, but one too few compiles and leaves a
// last pair with a null name, so a new axis needs its row here.
constexpr std::array<std::pair<const char*, Axis>, kAxisCount> kAxisNames{{
    {"MoveX", Axis::MoveX},
    {"MoveY", Axis::MoveY},
    {"Throttle", Axis::Throttle},
    {"Brake", Axis::Brake},
    {"Steer", Axis::Steer},
    {"LookX", Axis::LookX},
    {"LookY", Axis::LookY},
}};

constexpr std::array<std::pair<const char*, Button>, kButtonCount> kButtonNames{{
    {"Jump", Button::Jump},
    {"Attack", Button::Attack},
    {"Rope", Button::Rope},
    {"Fly", Button::Fly},
    {"GetInOut", Button::GetInOut},
    {"Descend", Button::Descend},
}};

}  // namespace

// Explicit specialisations have to be declared before the first use that would instantiate them,
// so the codecs stay above the describe calls.
template <>
struct FieldCodec<Axis> : NamedEnumCodec<Axis, kAxisNames> {
    // Written out by hand, so it has to be kept in step with kAxisNames.
    static constexpr const char* name =
        "an axis: MoveX, MoveY, Throttle, Brake, Steer, LookX or LookY";
};

template <>
struct FieldCodec<Button> : NamedEnumCodec<Button, kButtonNames> {
    static constexpr const char* name = "an action: Jump, Attack, Rope, Fly, GetInOut or Descend";
};

// Keys have no table here: keyFromName and keyName do the conversion, and this codec adds the
// error for text that names no key.
template <>
struct FieldCodec<Key> {
    static constexpr const char* name =
        "a key: a letter, a digit, space, escape, enter, tab, backspace, up, down, left, right, "
        "shift, ctrl, alt or f1 to f12";
    static void read(Key& v, const nlohmann::json& j, const FieldContext&) {
        // The type is checked first because get<std::string>() throws the JSON library's own error
        // on a non-string. A number such as 5 becomes nullopt and ends in the same FieldError as
        // an unknown name.
        const auto key = j.is_string() ? keyFromName(j.get<std::string>()) : std::nullopt;
        if (!key)
            throw FieldError(std::string("expected ") + name);
        // Assigned only after the check, so a failed read leaves the field's earlier value in
        // place.
        v = *key;
    }
    static std::string text(const Key& v) { return std::string(keyName(v)); }
};

namespace {

// Registers T with the two members it inherits from IButton, then hands back the builder so that
// the caller can chain T's own fields.
template <class T>
ComponentRegistry::TypeBuilder<T> describeButton(ComponentRegistry& registry, const char* name) {
    auto type = registry.describe<T>(name);
    // `&IButton::interactable` has type `bool IButton::*`; the cast turns it into a member pointer
    // of T, the type being described. For IButton itself the cast changes nothing.
    type.field("interactable", static_cast<bool T::*>(&IButton::interactable))
        .field("onClick", static_cast<Event T::*>(&IButton::onClick));
    return type;
}

}  // namespace

// The strings are separate from the C++ names: the compiler catches a renamed member, but not a
// changed string.
void describeToolkitComponents(ComponentRegistry& registry) {
    describeButton<IButton>(registry, "IButton");
    describeButton<AnimatorButton>(registry, "AnimatorButton")
        .field("normal", &AnimatorButton::normal)
        .field("pressed", &AnimatorButton::pressed)
        .field("disabled", &AnimatorButton::disabled)
        .field("highlighted", &AnimatorButton::highlighted);
    describeButton<ColorButton>(registry, "ColorButton")
        .field("normal", &ColorButton::normal)
        .field("pressed", &ColorButton::pressed)
        .field("disabled", &ColorButton::disabled);
    describeButton<SpriteButton>(registry, "SpriteButton")
        .field("targetImage", &SpriteButton::targetImage)
        .field("normal", &SpriteButton::normal)
        .field("pressed", &SpriteButton::pressed);
    registry.describe<OnScreenJoystick>("OnScreenJoystick")
        .field("horizontal", &OnScreenJoystick::horizontal)
        .field("vertical", &OnScreenJoystick::vertical)
        .field("radius", &OnScreenJoystick::radius)
        .field("knob", &OnScreenJoystick::knob);
    registry.describe<OnScreenButton>("OnScreenButton").field("action", &OnScreenButton::action);
    registry.describe<LoadingScreen>("LoadingScreen")
        .field("logo", &LoadingScreen::logo)
        .field("bar", &LoadingScreen::bar)
        .field("progress", &LoadingScreen::progress);
    registry.describeStaticReading("Code", "loadProgress", &Code::loadProgress);
    registry.describe<KeyShortcut>("KeyShortcut")
        .field("key", &KeyShortcut::key)
        .field("onFocusLost", &KeyShortcut::onFocusLost);
    registry.describe<ClosePanel>("ClosePanel")
        .field("panel", &ClosePanel::panel)
        .operation("Close", &ClosePanel::Close);
    registry.describe<PanelPages>("PanelPages").field("pages", &PanelPages::pages);
    registry.describe<ScreenFade>("ScreenFade")
        .field("seconds", &ScreenFade::seconds)
        .operation("FadeIn", &ScreenFade::FadeIn);
}

}  // namespace gc

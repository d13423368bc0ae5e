/*
 * Registers the rectangle, canvas, image and label components in one call, pairing each field name
 * with the member it sets. Images and labels list their own fields first and then get the shared
 * graphic ones through one helper, so both use the same names for them.
 */
#include "platform/ui/UiComponents.h"

#include <array>
#include <utility>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gc {

namespace {
constexpr std::array<std::pair<const char*, TextAlignment>, 3> kAlignmentNames{{
    {"left", TextAlignment::Left},
    {"centre", TextAlignment::Centre},
    {"right", TextAlignment::Right},
}};
}  // namespace

// Has to be declared before the label's alignment field below makes use of it.
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, kAlignmentNames> {
    static constexpr const char* name = "\"left\", \"centre\" or \"right\"";
};

namespace {

// Works for a T derived from UiGraphic. The casts are needed because &UiGraphic::colour has the
// type of a pointer to a UiGraphic member, while the builder is for T.
template <class T>
void describeGraphic(ComponentRegistry::TypeBuilder<T>& type) {
    type.field("colour", static_cast<glm::vec4 T::*>(&UiGraphic::colour))
        .field("acceptsPointer", static_cast<bool T::*>(&UiGraphic::acceptsPointer));
}

}  // namespace

void describeUiComponents(ComponentRegistry& registry) {
    registry.describe<UiRect>("UiRect")
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("pivot", &UiRect::pivot);
    registry.describe<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchHeight", &Canvas::matchHeight)
        .field("sortOrder", &Canvas::sortOrder);
    // The builder is kept in a variable so that the helper can add to the same description.
    auto image = registry.describe<UiImage>("UiImage");
    image.field("sprite", &UiImage::sprite);
    describeGraphic(image);
    auto label = registry.describe<TextLabel>("TextLabel");
    label.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("alignment", &TextLabel::alignment);
    describeGraphic(label);
}

}  // namespace gc

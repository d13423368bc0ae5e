#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gc {

template <>
struct FieldCodec<TextAlignment> {
    static constexpr const char* name = "left, centre or right";
    static void read(TextAlignment& v, const nlohmann::json& j, const FieldContext&) {
        const std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "left")
            v = TextAlignment::Left;
        else if (s == "centre")
            v = TextAlignment::Centre;
        else if (s == "right")
            v = TextAlignment::Right;
        else
            throw FieldError("expected \"left\", \"centre\" or \"right\"");
    }
    static std::string text(const TextAlignment& v) {
        return v == TextAlignment::Left ? "left" : v == TextAlignment::Centre ? "centre" : "right";
    }
};

namespace {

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

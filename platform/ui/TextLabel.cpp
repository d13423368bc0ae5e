/*
 * Registers a label's own fields under their scene names, then appends those it shares with other
 * graphics through UiGraphic::describeFields.
 */
#include "platform/ui/TextLabel.h"

#include <array>
#include <utility>

#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
constexpr std::array<std::pair<const char*, TextAlignment>, 3> kAlignmentNames{{
    {"left", TextAlignment::Left},
    {"centre", TextAlignment::Centre},
    {"right", TextAlignment::Right},
}};
}  // namespace

// Must stand before describe(), whose alignment field needs this codec to turn the words in the
// table into enum values.
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, kAlignmentNames> {
    static constexpr const char* name = "\"left\", \"centre\" or \"right\"";
};

void TextLabel::describe(ComponentRegistry& registry) {
    registry.describe<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("alignment", &TextLabel::alignment)
        .fieldsOf(&UiGraphic::describeFields);
}

}  // namespace gc

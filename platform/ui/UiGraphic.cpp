/*
 * Describes the shared graphic fields once, for component descriptions to append to their own.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void UiGraphic::describeFields(FieldsBuilder<UiGraphic>& fields) {
    fields.field("colour", &UiGraphic::colour).field("acceptsPointer", &UiGraphic::acceptsPointer);
}

}  // namespace gc

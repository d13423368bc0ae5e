/*
 * Registers the sprite name and the shared graphic fields; the run-time picture is not registered.
 */
#include "platform/ui/UiImage.h"

#include "platform/scene/ComponentRegistry.h"

namespace gc {

void UiImage::describe(ComponentRegistry& registry) {
    registry.describe<UiImage>("UiImage")
        .field("sprite", &UiImage::sprite)
        .fieldsOf(&UiGraphic::describeFields);
}

}  // namespace gc

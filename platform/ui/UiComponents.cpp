#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace gc {

void describeUiComponents(ComponentRegistry& registry) {
    registry.describe<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize);
}

}  // namespace gc

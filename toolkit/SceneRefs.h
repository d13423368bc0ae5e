#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/TextLabel.h"

namespace gc {

// Scene references the menus switch or play; a reference the scene left empty is skipped.
inline void setActive(const Ref<SceneObject>& o, bool active) {
    if (o)
        o->setActive(active);
}

inline void setText(const Ref<TextLabel>& label, std::string text) {
    if (label)
        label->setText(std::move(text));
}

inline AudioSource* audioSourceOn(const Ref<SceneObject>& o) {
    return o ? o->getComponent<AudioSource>() : nullptr;
}

}  // namespace gc

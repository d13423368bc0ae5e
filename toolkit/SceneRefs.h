#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/TextLabel.h"

namespace gc {

// Scene references the game switches or plays; a reference the scene left empty is skipped.
inline void setActive(SceneObject* o, bool active) {
    if (o)
        o->setActive(active);
}

inline void setActive(const Ref<SceneObject>& o, bool active) {
    setActive(o.get(), active);
}

// In the list's order.
inline void setActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const auto& o : objects)
        setActive(o, active);
}

inline void setText(const Ref<TextLabel>& label, std::string text) {
    if (label)
        label->setText(std::move(text));
}

inline AudioSource* audioSourceOn(const Ref<SceneObject>& o) {
    return o ? o->getComponent<AudioSource>() : nullptr;
}

}  // namespace gc

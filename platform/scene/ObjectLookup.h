#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Checked.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Finds live scene objects by the path forms scripts use:
//   A/B/C          names from a root down ('/' joined); roots kept across loads too
//   @TYPE          first object in scene order carrying that component type
//   @TYPE.FIELD    the object a described reference field points at; @TYPE.FIELD[I]
//   //NAME         first object with that name that is active with all its parents
//   !TYPE.OP       first active object whose event or click binding calls TYPE.OP;
//                  !TYPE.OP(ARG) only where the binding's argument equals ARG
//   #TAG, #TAG[I]  first (I-th from 0) active object carrying that tag
// Any form may go on with /NAME or /[I] (child at sibling index I).
class ObjectLookup {
  public:
    // The object, or the one line that says why nothing matches.
    static Checked<SceneObject*> find(std::string_view path);

    // Whether `path` is a well-formed path whose component, field and operation names
    // the registry knows, without a scene: the reason when it is not.
    static std::optional<std::string> check(std::string_view path,
                                            const ComponentRegistry& registry);

    // Plain '/'-joined names among the given roots.
    static SceneObject* findByNames(const std::vector<SceneObject*>& roots, std::string_view path);
};

}  // namespace gc

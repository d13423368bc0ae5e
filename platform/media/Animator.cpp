/*
 * Holds the true parameters as a list of names, where absence means false. setBool() first has
 * declared() check the name, which logs an unknown one once per animator, and then touches the
 * list only if the value changes.
 */
#include "platform/media/Animator.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/device/DebugLog.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

bool Animator::declared(std::string_view name) {
    if (std::find(parameters.begin(), parameters.end(), name) != parameters.end())
        return true;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        DebugLog::write("Animator on " + object().path() + " has no parameter \"" +
                        std::string(name) + "\"");
    }
    return false;
}

void Animator::setBool(std::string_view name, bool value) {
    if (!declared(name) || getBool(name) == value)
        return;
    if (!value) {
        // Erasing keeps the others in declared order, so no rebuild is needed.
        std::erase(raised, name);
        return;
    }
    // Rebuilt in declared order, so the same set always reads the same.
    std::vector<std::string> next;
    // With parameters run, jump, fly and only fly raised, raising run gives run, fly.
    for (const std::string& p : parameters)
        if (p == name || getBool(p))
            next.push_back(p);
    raised = std::move(next);
}

// Looks only at the raised list, so asking for an undeclared name logs nothing.
bool Animator::getBool(std::string_view name) const {
    return std::find(raised.begin(), raised.end(), name) != raised.end();
}

void Animator::describe(ComponentRegistry& registry) {
    registry.describe<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .state("raised", &Animator::raised)
        .operation("reset", &Animator::reset);
}

}  // namespace gc

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// The named boolean parameters that choose a figure's pose. Every declared parameter starts
// false and a reset puts them all back; a name that was not declared is ignored, once logged.
class Animator : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    std::vector<std::string> parameters;
    // The parameters that are true now, in declared order.
    std::vector<std::string> raised;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void reset() { raised.clear(); }

  private:
    bool declared(std::string_view name);
    std::vector<std::string> reported_;
};

}  // namespace gc

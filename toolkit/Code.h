#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace gc {

// The toolkit's helpers that other code calls directly.
class Code {
  public:
    // Whether the system reports a network it can reach; nothing is sent.
    static bool IsInternetAvailable();
    // Calls `action` once `seconds` of game time have passed, unless the host stops the
    // returned sequence first or ends before then.
    static SequenceHandle WaitAndCall(Component& host, float seconds, std::function<void()> action);
};

}  // namespace gc

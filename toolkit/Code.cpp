#include "toolkit/Code.h"

#include "platform/device/Reachability.h"

namespace gc {

namespace {

Sequence waitThenCall(float seconds, std::function<void()> action) {
    co_await waitSeconds(seconds);
    action();
}

}  // namespace

bool Code::IsInternetAvailable() {
    return Reachability::state() != NetworkState::NotReachable;
}

SequenceHandle Code::WaitAndCall(Component& host, float seconds, std::function<void()> action) {
    return host.startSequence(waitThenCall(seconds, std::move(action)));
}

}  // namespace gc

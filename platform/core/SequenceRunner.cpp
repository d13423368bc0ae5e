/*
 * Runs coroutines in steps between waits. start runs a sequence at once up to its first wait and
 * keeps it only if it hasn't finished; resumeDue then resumes the kept ones once both their time
 * and their frame have come. The handle given out holds a weak pointer, so stop merely sets a
 * flag, and the coroutine's frame is destroyed with its RunningSequence after resumeDue sweeps it
 * out.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"

namespace gc {

namespace {
// Steps of double-precision time add up to a hair under a round wait; don't let that
// push the resume a whole frame late.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        DebugLog::write(std::string("timed sequence ended by an error: ") + e.what());
    } catch (...) {
        DebugLog::write("timed sequence ended by an unknown error");
    }
}

void SequenceHandle::stop() {
    if (auto s = running_.lock())
        s->stopped = true;
}

bool SequenceHandle::running() const {
    auto s = running_.lock();
    return s && !s->stopped && s->host;
}

bool SequenceRunner::step(RunningSequence& s) {
    auto& promise = s.handle.promise();
    // Cleared so that the wait of the last step isn't read again if the coroutine suspends without
    // setting one; it then counts as a wait for the next frame.
    promise.wait = Sequence::promise_type::Wait::None;
    s.handle.resume();
    if (s.handle.done())
        return false;
    if (promise.wait == Sequence::promise_type::Wait::Seconds)
        s.resumeAt = Time::time() + promise.seconds;
    else
        s.resumeAt = Time::time();
    // Holds even a wait of 0 seconds to the next frame: suspended in frame 7, it is due from frame
    // 8 on.
    s.resumeFrame = Time::frameCount() + 1;
    return true;
}

SequenceHandle SequenceRunner::start(Component& host, Sequence sequence) {
    auto s = std::make_shared<RunningSequence>();
    s->handle = sequence.release();
    s->host = &host;
    if (!step(*s))
        return {};
    running_.push_back(s);
    return SequenceHandle(s);
}

void SequenceRunner::resumeDue() {
    // Sequences started while resuming wait for the next frame.
    const std::size_t count = running_.size();
    const double now = Time::time();
    const std::uint64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: the resumed code may call start, whose push_back can move the
        // vector's storage.
        std::shared_ptr<RunningSequence> s = running_[i];
        if (s->stopped || !s->host)
            continue;
        if (frame < s->resumeFrame || now + kTimeSlack < s->resumeAt)
            continue;
        if (!step(*s))
            s->stopped = true;
    }
    std::erase_if(running_, [](const auto& s) { return s->stopped || !s->host; });
}

void SequenceRunner::dropOrphans() {
    std::erase_if(running_, [](const auto& s) { return !s->host; });
}

}  // namespace gc

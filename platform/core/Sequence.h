#pragma once

// The one place that includes <coroutine>. The browser's standard library (libc++ 13) has it
// only as <experimental/coroutine>; its names are brought into std, where the compiler looks.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <memory>
#include <utility>

namespace gc {

// A timed sequence: a coroutine that runs in steps on a host component and is
// resumed by the frame loop after each wait.
class Sequence {
  public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame };
        Wait wait = Wait::None;
        float seconds = 0;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_)
            handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::promise_type::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time: nothing elapses while the time scale is 0.
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}
inline WaitFrame waitFrame() {
    return {};
}

struct RunningSequence;

// Lets the host stop a sequence it started; harmless once the sequence has ended.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<RunningSequence> s) : running_(std::move(s)) {}
    void stop();
    bool running() const;

  private:
    std::weak_ptr<RunningSequence> running_;
};

}  // namespace gc

#pragma once
// Waiting routines: C++20 coroutines that a component starts and the engine resumes.
//
//   sb::Routine Flash() {
//       panel->setActive(true);
//       co_await sb::waitSeconds(1.5);      // game time: stops while the game is paused
//       panel->setActive(false);
//       co_await sb::waitRealSeconds(0.5);  // real time: runs on at time scale 0
//       co_await sb::nextFrame();
//       co_await loadOperation;             // until an asynchronous operation is done
//   }

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace sb {

// Something that finishes later: a background scene load, a remote fetch.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Operation };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::shared_ptr<const AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter waitSeconds(double gameSeconds) {
    return {{RoutineWait::Kind::GameTime, gameSeconds, nullptr}};
}
inline detail::WaitAwaiter waitRealSeconds(double realSeconds) {
    return {{RoutineWait::Kind::RealTime, realSeconds, nullptr}};
}
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, nullptr}}; }
inline detail::WaitAwaiter waitFor(std::shared_ptr<const AsyncOperation> op) {
    return {{RoutineWait::Kind::Operation, 0, std::move(op)}};
}
template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
detail::WaitAwaiter operator co_await(std::shared_ptr<Op> op) {
    return waitFor(std::static_pointer_cast<const AsyncOperation>(std::move(op)));
}

}  // namespace sb

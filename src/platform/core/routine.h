#pragma once
// Waiting routines: C++20 coroutines that a component starts and the engine resumes.
//
//   sb::Routine Flash() {
//       panel->setSwitchedOn(true);
//       co_await sb::waitSeconds(1.5);      // game time: stops while the game is paused
//       panel->setSwitchedOn(false);
//       co_await sb::waitRealSeconds(0.5);  // real time: runs on at time scale 0
//       co_await sb::nextFrame();
//       co_await loadOperation;             // until an asynchronous operation is done
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace sb {

// Something that finishes later: a background scene load, a remote fetch.
class PendingWork {
public:
    virtual ~PendingWork() = default;
    virtual bool finished() const = 0;
    virtual float progress() const { return finished() ? 1.0f : 0.0f; }
};

class Component;

struct RoutineWait {
    // Finished: the routine has run to its end or thrown.
    enum class Kind : std::uint8_t { NextFrame, GameTime, RealTime, Operation, Finished };
    Kind kind = Kind::NextFrame;
    union {
        double seconds = 0;            // GameTime, RealTime
        const PendingWork* operation;  // Operation: kept alive by its awaiter, which stays in
                                       // the routine's frame while it waits
    };
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Component* owner = nullptr;  // set by the scheduler that runs it

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            wait.kind = RoutineWait::Kind::Finished;
            return {};
        }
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
// Awaiters stay small: each co_await keeps one in the routine's frame while it waits.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = RoutineWait::Kind::NextFrame; }
    void await_resume() const noexcept {}
};
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait& w = h.promise().wait;
        w.kind = kind;
        w.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
struct OperationAwaiter {
    std::shared_ptr<const PendingWork> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait& w = h.promise().wait;
        w.kind = RoutineWait::Kind::Operation;
        w.operation = operation.get();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter waitSeconds(double gameSeconds) { return {RoutineWait::Kind::GameTime, gameSeconds}; }
inline detail::WaitAwaiter waitRealSeconds(double realSeconds) { return {RoutineWait::Kind::RealTime, realSeconds}; }
inline detail::NextFrameAwaiter nextFrame() { return {}; }
inline detail::OperationAwaiter waitFor(std::shared_ptr<const PendingWork> op) { return {std::move(op)}; }
template <class Op>
requires std::is_base_of_v<PendingWork, Op> detail::OperationAwaiter operator co_await(std::shared_ptr<Op> op) {
    return waitFor(std::static_pointer_cast<const PendingWork>(std::move(op)));
}

}  // namespace sb

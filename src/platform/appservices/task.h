#pragma once
// Asynchronous tasks of the platform services, with continuations that run on the main thread
// (queued to the frame loop) or on a worker thread.
//
//   services.remoteConfig().fetch(0).continueWith(ContinueOn::MainThread, [](const Task<void>& t) {
//       if (t.isCompleted()) ...
//   });
//
// A task also is an asynchronous operation that a waiting routine can `co_await task.operation()`.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/appservices/task_queues.h"
#include "platform/core/routine.h"

namespace sb {

enum class TaskState { Running, Canceled, Faulted, Completed };
enum class ContinueOn { MainThread, WorkerThread };

const char* taskStateName(TaskState s);

template <class T>
class Task;
template <class T>
class TaskSource;

namespace detail {

template <class T>
struct TaskValue {
    std::optional<T> value;
};
template <>
struct TaskValue<void> {};

template <class T>
class TaskCore final : public PendingWork, public TaskValue<T>, public std::enable_shared_from_this<TaskCore<T>> {
public:
    using Self = std::shared_ptr<TaskCore<T>>;
    // A continuation is handed its task when it runs. While it waits it holds no reference to
    // the task itself: a task that never ends then goes with its last holder, continuations and
    // all, instead of keeping itself alive in a cycle.
    using Continuation = std::function<void(const Self&)>;

    // Holds the queues weakly: queued work holds tasks, and tasks must not keep their queues
    // (and the worker thread) alive after the world that owns them has gone.
    explicit TaskCore(const std::shared_ptr<TaskQueues>& queues) : queues_(queues), inline_(!queues) {}

    bool finished() const override {
        std::lock_guard lock(mutex_);
        return state_ != TaskState::Running;
    }
    TaskState state() const {
        std::lock_guard lock(mutex_);
        return state_;
    }
    std::string error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // Runs `run` where asked once the task has ended (at once in the queue if it has).
    void whenDone(ContinueOn where, Continuation run) {
        std::unique_lock lock(mutex_);
        if (state_ == TaskState::Running) {
            waiting_.emplace_back(where, std::move(run));
            return;
        }
        lock.unlock();
        dispatch(where, std::move(run));
    }

    // The first ending wins; later ones are ignored.
    template <class Fill>
    bool finish(TaskState s, std::string error, Fill&& fill) {
        std::vector<std::pair<ContinueOn, Continuation>> waiting;
        {
            std::lock_guard lock(mutex_);
            if (state_ != TaskState::Running) return false;
            fill(*this);
            error_ = std::move(error);
            state_ = s;
            waiting.swap(waiting_);
        }
        for (auto& [where, run] : waiting) dispatch(where, std::move(run));
        return true;
    }

    std::shared_ptr<TaskQueues> queues() const { return queues_.lock(); }

private:
    void dispatch(ContinueOn where, Continuation run) {
        Self self = this->shared_from_this();
        if (inline_) {
            run(self);
            return;
        }
        auto queues = queues_.lock();
        if (!queues) return;  // the world has gone: nobody is left to continue
        std::function<void()> work = [self, run = std::move(run)] { run(self); };
        if (where == ContinueOn::MainThread)
            queues->postMain(std::move(work));
        else
            queues->postWorker(std::move(work));
    }

    mutable std::mutex mutex_;
    TaskState state_ = TaskState::Running;
    std::string error_;
    std::vector<std::pair<ContinueOn, Continuation>> waiting_;
    std::weak_ptr<TaskQueues> queues_;
    bool inline_ = false;
};

}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;

    explicit operator bool() const { return static_cast<bool>(core_); }
    TaskState state() const { return core_ ? core_->state() : TaskState::Canceled; }
    bool finished() const { return state() != TaskState::Running; }
    bool isCanceled() const { return state() == TaskState::Canceled; }
    bool isFaulted() const { return state() == TaskState::Faulted; }
    bool isCompleted() const { return state() == TaskState::Completed; }
    // Why a faulted task failed.
    std::string error() const { return core_ ? core_->error() : std::string("no task"); }

    // The result of a completed task.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& result() const {
        if (!isCompleted() || !core_->value) throw std::logic_error("the result of a task that has not completed");
        return *core_->value;
    }

    // Runs `fn(task)` where asked once this task has ended, whatever its ending. The returned
    // task completes when `fn` has run, or faults when it throws.
    Task<void> continueWith(ContinueOn where, std::function<void(const Task<T>&)> fn) const;

    std::shared_ptr<const PendingWork> operation() const { return core_; }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TaskCore<T>> core_;
};

// The producer's side of a task.
template <class T>
class TaskSource {
public:
    // Without queues, continuations run inline in whoever ends the task.
    explicit TaskSource(const std::shared_ptr<TaskQueues>& queues) : core_(std::make_shared<detail::TaskCore<T>>(queues)) {}

    Task<T> task() const { return Task<T>(core_); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool complete(U value) {
        return core_->finish(TaskState::Completed, {}, [&](detail::TaskCore<T>& c) { c.value = std::move(value); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool complete() {
        return core_->finish(TaskState::Completed, {}, [](detail::TaskCore<T>&) {});
    }
    bool cancel() {
        return core_->finish(TaskState::Canceled, {}, [](detail::TaskCore<T>&) {});
    }
    bool fault(std::string error) {
        return core_->finish(TaskState::Faulted, std::move(error), [](detail::TaskCore<T>&) {});
    }

    // Tasks that have ended already, for results known at once.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task<T> completed(std::shared_ptr<TaskQueues> queues, U value) {
        TaskSource s(std::move(queues));
        s.complete(std::move(value));
        return s.task();
    }

private:
    std::shared_ptr<detail::TaskCore<T>> core_;
};

template <class T>
Task<void> Task<T>::continueWith(ContinueOn where, std::function<void(const Task<T>&)> fn) const {
    TaskSource<void> next(core_ ? core_->queues() : nullptr);
    if (!core_) {
        next.cancel();
        return next.task();
    }
    core_->whenDone(where, [next, fn = std::move(fn)](const std::shared_ptr<detail::TaskCore<T>>& core) mutable {
        try {
            fn(Task<T>(core));
            next.complete();
        } catch (const std::exception& e) {
            next.fault(e.what());
        }
    });
    return next.task();
}

}  // namespace sb

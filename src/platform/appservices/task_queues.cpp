/*
 * Runs queued closures in two places: on the main thread, in a batch taken at each frame's input
 * step, and on one worker thread. Posting appends under a lock, and closures run with no lock
 * held, so they may post more work. The worker holds its state through its own shared_ptr and can
 * therefore outlast the TaskQueues object. The world's drain system keeps the queues alive and is
 * also where later lookups find them.
 */
#include "platform/appservices/task_queues.h"

#include "platform/appservices/task.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace sb {

const char* taskStateName(TaskState s) {
    switch (s) {
        case TaskState::Running:
            return "Running";
        case TaskState::Canceled:
            return "Canceled";
        case TaskState::Faulted:
            return "Faulted";
        case TaskState::Completed:
            return "Completed";
    }
    return "?";
}

TaskQueues::TaskQueues() : worker_(workerLoop, worker_state_) {}

TaskQueues::~TaskQueues() {
    {
        // The flag changes under the mutex so the worker cannot test its wait condition, miss this
        // change and then sleep through the notify.
        std::lock_guard lock(worker_state_->mutex);
        worker_state_->stopping = true;
    }
    worker_state_->wake.notify_all();
    // A thread cannot join itself: join would throw, and a throw leaving a destructor ends the
    // program.
    if (onWorkerThread())
        worker_.detach();
    else
        worker_.join();
}

void TaskQueues::postMain(std::function<void()> work) {
    std::lock_guard lock(mainMutex_);
    main_.push_back(std::move(work));
}

void TaskQueues::postWorker(std::function<void()> work) {
    {
        std::lock_guard lock(worker_state_->mutex);
        worker_state_->queue.push_back(std::move(work));
    }
    worker_state_->wake.notify_one();
}

int TaskQueues::runMainThreadWork() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mainMutex_);
        // Swapping empties main_ in one step, so work that calls postMain does not deadlock and
        // lands in the next batch.
        batch.swap(main_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::error(std::string("A main-thread continuation failed: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

void TaskQueues::waitForWorker() {
    // On the worker, busy stays true until the current closure returns, so waiting here would
    // never end.
    if (onWorkerThread()) return;
    auto& w = *worker_state_;
    std::unique_lock lock(w.mutex);
    // An empty queue is not enough: the last closure has left the queue while it still runs.
    w.idle.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

void TaskQueues::workerLoop(std::shared_ptr<WorkerState> state) {
    auto& w = *state;
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.stopping || !w.queue.empty(); });
        if (w.queue.empty()) return;  // stopping, and nothing left to do
        auto work = std::move(w.queue.front());
        w.queue.pop_front();
        w.busy = true;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            Log::error(std::string("A worker continuation failed: ") + e.what());
        }
        work = {};  // may release the queues' last owner; only `state` is used from here on
        // Locked again only after the closure is destroyed, since that may run ~TaskQueues, which
        // takes this same mutex.
        lock.lock();
        w.busy = false;
        if (w.queue.empty()) w.idle.notify_all();
    }
}

namespace {
// Empties the main-thread queue at the input step of every frame.
class TaskQueueDrain final : public FrameSystem {
public:
    explicit TaskQueueDrain(std::shared_ptr<TaskQueues> q) : queues(std::move(q)) {}
    void input() override { queues->runMainThreadWork(); }
    std::shared_ptr<TaskQueues> queues;
};
}  // namespace

std::shared_ptr<TaskQueues> taskQueuesOf(World& world) {
    if (auto* drain = world.system<TaskQueueDrain>()) return drain->queues;
    auto queues = std::make_shared<TaskQueues>();
    world.addSystem(std::make_unique<TaskQueueDrain>(queues));
    return queues;
}

}  // namespace sb

#include "platform/appservices/task_queues.h"

#include "platform/appservices/task.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace sb {

const char* taskStateName(TaskState s) {
    switch (s) {
        case TaskState::Running: return "Running";
        case TaskState::Canceled: return "Canceled";
        case TaskState::Faulted: return "Faulted";
        case TaskState::Completed: return "Completed";
    }
    return "?";
}

TaskQueues::TaskQueues() : worker_([this] { workerLoop(); }) {}

TaskQueues::~TaskQueues() {
    {
        std::lock_guard lock(workerMutex_);
        stopping_ = true;
    }
    workerWake_.notify_all();
    worker_.join();
}

void TaskQueues::postMain(std::function<void()> work) {
    std::lock_guard lock(mainMutex_);
    main_.push_back(std::move(work));
}

void TaskQueues::postWorker(std::function<void()> work) {
    {
        std::lock_guard lock(workerMutex_);
        worker_queue_.push_back(std::move(work));
    }
    workerWake_.notify_one();
}

int TaskQueues::runMainThreadWork() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mainMutex_);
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
    std::unique_lock lock(workerMutex_);
    workerIdle_.wait(lock, [this] { return worker_queue_.empty() && !workerBusy_; });
}

void TaskQueues::workerLoop() {
    std::unique_lock lock(workerMutex_);
    for (;;) {
        workerWake_.wait(lock, [this] { return stopping_ || !worker_queue_.empty(); });
        if (worker_queue_.empty()) {
            if (stopping_) return;
            continue;
        }
        auto work = std::move(worker_queue_.front());
        worker_queue_.pop_front();
        workerBusy_ = true;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            Log::error(std::string("A worker continuation failed: ") + e.what());
        }
        work = {};
        lock.lock();
        workerBusy_ = false;
        if (worker_queue_.empty()) workerIdle_.notify_all();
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

#pragma once
// Where task continuations run: a queue the frame loop empties on the main thread (at the
// input step of each frame), and one worker thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sb {

class World;

class TaskQueues {
public:
    TaskQueues();
    // Finishes the worker's queue, then joins it (or lets it finish alone when the last owner
    // goes away on the worker itself).
    ~TaskQueues();
    TaskQueues(const TaskQueues&) = delete;

    void postMain(std::function<void()> work);
    void postWorker(std::function<void()> work);

    // Runs the main-thread work queued so far (work it queues waits for the next call).
    int runMainThreadWork();
    // Blocks until the worker has nothing queued or running: for tests and orderly shutdown.
    void waitForWorker();
    bool onWorkerThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    // What the worker thread uses; it keeps this alive itself.
    struct WorkerState {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> queue;
        bool busy = false;
        bool stopping = false;
    };
    static void workerLoop(std::shared_ptr<WorkerState> state);

    std::mutex mainMutex_;
    std::deque<std::function<void()>> main_;
    std::shared_ptr<WorkerState> worker_state_ = std::make_shared<WorkerState>();
    std::thread worker_;
};

// The world's task queues, created and hooked into its frame on first use.
std::shared_ptr<TaskQueues> taskQueuesOf(World& world);

}  // namespace sb

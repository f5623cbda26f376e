/*
 * Checks that a Task ends once, that its continuations run on the queue they were given, and that
 * neither tasks nor queues outlive their holders. A TaskSource ends the task, the continuation is
 * posted to TaskQueues, and the test drains the worker or the main thread itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/appservices/task.h"

using namespace sb;

namespace {

TEST(Task, MainThreadContinuationsWaitForTheFrameLoop) {
    auto queues = std::make_shared<TaskQueues>();
    TaskSource<int> source(queues);
    int seen = 0;
    Task<void> next = source.task().continueWith(ContinueOn::MainThread, [&](const Task<int>& t) { seen = t.result(); });
    source.complete(7);
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(next.finished());
    queues->runMainThreadWork();
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(next.isCompleted());
}

TEST(Task, ATaskThatNeverEndsGoesWithItsLastHolderContinuationsAndAll) {
    auto queues = std::make_shared<TaskQueues>();
    // Weak, so that watching the two operations does not keep them alive.
    std::weak_ptr<const PendingWork> first, second;
    {
        TaskSource<bool> source(queues);
        Task<void> next = source.task().continueWith(ContinueOn::MainThread, [](const Task<bool>&) {});
        next.continueWith(ContinueOn::WorkerThread, [](const Task<void>&) {});
        first = source.task().operation();
        second = next.operation();
    }
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

TEST(Task, WorkerContinuationsRunOffTheMainThread) {
    auto queues = std::make_shared<TaskQueues>();
    std::atomic<bool> onWorker{false};
    std::thread::id worker;
    // The task has already ended when the continuation is attached; it still goes through the
    // worker.
    Task<void> next = TaskSource<int>::completed(queues, 1).continueWith(ContinueOn::WorkerThread, [&](const Task<int>&) {
        onWorker = queues->onWorkerThread();
        worker = std::this_thread::get_id();
    });
    // The worker writes the locals captured by reference, so they are read after this wait.
    queues->waitForWorker();
    EXPECT_TRUE(onWorker);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(next.isCompleted());
}

TEST(Task, EndingsAndFaultsCarryThrough) {
    auto queues = std::make_shared<TaskQueues>();
    TaskSource<void> source(queues);
    EXPECT_TRUE(source.cancel());
    EXPECT_FALSE(source.complete());  // the first ending wins
    EXPECT_TRUE(source.task().isCanceled());
    Task<void> thrown =
        source.task().continueWith(ContinueOn::MainThread, [](const Task<void>&) { throw std::runtime_error("handler broke"); });
    queues->runMainThreadWork();
    EXPECT_TRUE(thrown.isFaulted());
    EXPECT_EQ(thrown.error(), "handler broke");
    // Asking for the result of a task that has not ended throws.
    EXPECT_THROW((void)TaskSource<int>(queues).task().result(), std::logic_error);
}

TEST(Task, WorkLeftBehindByAGoneWorldIsDropped) {
    TaskSource<void> source(nullptr);
    {
        auto queues = std::make_shared<TaskQueues>();
        TaskSource<void> queued(queues);
        // The source leaves the block while the queues' last owner here goes, so the task outlives
        // them.
        source = queued;
    }
    bool ran = false;
    source.task().continueWith(ContinueOn::MainThread, [&](const Task<void>&) { ran = true; });
    source.complete();
    EXPECT_FALSE(ran);
}

TEST(Task, LastOwnerReleasedOnTheWorkerDoesNotJoinItself) {
    auto queues = std::make_shared<TaskQueues>();
    std::weak_ptr<TaskQueues> weak = queues;
    std::atomic<bool> ran{false};
    // The job owns the queues too, so after the reset the worker may release them last, and a
    // thread cannot join itself.
    queues->postWorker([keep = queues, &ran] { ran = true; });
    queues.reset();
    // Waits at most about a second, 500 * 2 ms.
    for (int i = 0; i < 500 && !weak.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(weak.expired());
}

}  // namespace

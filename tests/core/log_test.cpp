#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/core/log.h"

using namespace sb;

namespace {

// A worker writes lines while the main thread adds and removes a sink over and over: every
// line reaches a sink whole, and no sink is called once its removal has returned (its owner,
// here `alive`, may be gone by then).
TEST(Log, ASinkIsNeverCalledOnceItsRemovalHasReturned) {
    std::atomic<bool> stop{false};
    std::atomic<int> lateCalls{0}, badLines{0};
    std::thread writer([&] {
        while (!stop) Log::info("a line from the worker thread, long enough to be copied whole");
    });
    for (int round = 0; round < 2000; ++round) {
        auto alive = std::make_shared<std::atomic<bool>>(true);
        int sink = Log::global().addSink([alive, &lateCalls, &badLines](const LogLine& l) {
            if (!*alive) ++lateCalls;
            if (l.text != "a line from the worker thread, long enough to be copied whole") ++badLines;
        });
        std::this_thread::yield();
        Log::global().removeSink(sink);
        *alive = false;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_EQ(badLines.load(), 0);
}

TEST(Log, ASinkMayWriteAndRemoveItselfFromItsOwnCall) {
    CapturedLog captured;
    int self = 0;
    self = Log::global().addSink([&self](const LogLine& l) {
        if (l.text != "first") return;
        Log::info("written from a sink");
        Log::global().removeSink(self);
    });
    Log::info("first");
    Log::info("second");
    std::vector<std::string> texts;
    for (auto& l : captured.lines()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "written from a sink", "second"}));
}

}  // namespace

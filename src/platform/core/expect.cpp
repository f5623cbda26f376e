/*
 * Ends the process with a one-line message when an engine check fails, and keeps the id of one
 * thread, atomically, so that checks can ask whether the caller is on it.
 */
#include "platform/core/expect.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace sb {

namespace {
std::atomic<std::thread::id> g_mainThread{};
}

void engineCheckFailed(const char* file, int line, const char* condition, std::string_view message) {
    // The precision bounds the print, as a string_view need not end in a null byte.
    std::fprintf(stderr, "%s:%d: engine check failed: %.*s (%s)\n", file, line, static_cast<int>(message.size()), message.data(),
                 condition);
    std::fflush(stderr);
    std::abort();
}

void recordMainThread() { g_mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }

bool onMainThread() {
    std::thread::id main = g_mainThread.load(std::memory_order_relaxed);
    // Before any world exists there is no main thread to hold to.
    return main == std::thread::id() || main == std::this_thread::get_id();
}

}  // namespace sb

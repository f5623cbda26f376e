/*
 * Runs a set of threads that each loop over taking a run, having a child process ride it and
 * recording the result. The store's queue shares out the runs, so the threads have only the stop
 * flag and the decided counter in common.
 */
#include "board/verify/verifier.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fmt/format.h>

#include "board/verify/checker_process.h"
#include "platform/replay/replay_format.h"

namespace board {

std::string processWorkerName() {
    // Zeroed and filled to one byte less than its size, so a long host name still ends in a null.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return fmt::format("{}:{}", host, ::getpid());
}

Verifier::Verifier(BoardStore& store, VerifierSettings settings) : store_(store), settings_(std::move(settings)) {
    // Settled before the threads start, since each builds its worker name from it.
    if (settings_.name.empty()) settings_.name = processWorkerName();
    for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this, i] { work(i); });
}

Verifier::~Verifier() { stop(); }

void Verifier::stop() {
    // Seen between runs, so the joins below wait for rides under way. Clearing the threads makes a
    // second call, such as the destructor's, do nothing.
    stopping_ = true;
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

bool Verifier::verifyOne(const std::string& worker) {
    auto taken = store_.take(worker, sb::replay::thisGameVersion(), sb::replay::thisBuildKind(), settings_.leaseSeconds);
    if (!taken) return false;
    if (settings_.announce) {
        std::printf("%s took run %lld\n", worker.c_str(), static_cast<long long>(taken->id));
        std::fflush(stdout);
    }
    RunOutcome outcome;
    // The count includes this take: with mostAttempts 3, the fourth take refuses the run unridden
    // and reports 3 times.
    if (taken->attempts > settings_.mostAttempts)
        outcome.refusal = Refusal{"impossible-input", fmt::format("taken {} times by workers that never finished it", taken->attempts - 1)};
    else
        outcome = checkInChild(settings_.checker, taken->replay);
    bool kept = store_.decide(taken->id, worker, outcome.verified, outcome.refusal.reason, outcome.refusal.detail);
    // An outcome that came after another worker took the run is not counted.
    if (kept) ++decided_;
    if (settings_.announce) {
        std::printf("run %lld: %s%s\n", static_cast<long long>(taken->id), outcome.verified ? "verified" : "refused, ",
                    outcome.verified ? "" : (outcome.refusal.reason + ": " + outcome.refusal.detail).c_str());
        std::fflush(stdout);
    }
    return true;
}

void Verifier::work(int index) {
    // The index keeps names apart within the process, as decide tells holders by name.
    std::string worker = fmt::format("{}/{}", settings_.name, index);
    while (!stopping_) {
        bool busy = false;
        try {
            busy = verifyOne(worker);
        } catch (const std::exception& e) {
            // A database away for a moment: the run stays leased and comes back to the queue.
            std::fprintf(stderr, "verifier %s: %s\n", worker.c_str(), e.what());
        }
        // An exception leaves busy false, so a failing database is also retried only after the
        // pause.
        if (!busy) std::this_thread::sleep_for(std::chrono::duration<double>(settings_.idleSeconds));
    }
}

}  // namespace board

#pragma once
// Verifier workers: each takes the oldest run its build can ride from the queue, rides it in
// a child process, and records the outcome; with nothing waiting it looks again shortly. A
// worker's lease on a run outlasts any ride; when its process dies the lease runs out and
// another worker takes the run again. A run taken too often without an outcome is refused.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/store/board_store.h"

namespace board {

struct VerifierSettings {
    int workers = 1;
    double leaseSeconds = 60;
    double idleSeconds = 0.05;  // the pause between looks at an empty queue
    int mostAttempts = 3;
    std::filesystem::path checker;  // the board's executable, for its check-replay child
    std::string name;               // this process's workers' names start with it
    bool announce = false;          // print "took run N" and "run N: verified" lines
};

class Verifier {
public:
    Verifier(BoardStore& store, VerifierSettings settings);
    ~Verifier();  // stops the workers after their current run
    Verifier(const Verifier&) = delete;

    // Takes and decides one run as the named worker; false when none was waiting.
    bool verifyOne(const std::string& worker);
    void stop();
    long decided() const { return decided_; }

private:
    void work(int index);
    BoardStore& store_;
    VerifierSettings settings_;
    std::atomic<bool> stopping_{false};
    std::atomic<long> decided_{0};
    std::vector<std::thread> threads_;
};

// A name for this process's workers: host and process id.
std::string processWorkerName();

}  // namespace board

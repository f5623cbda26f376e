#pragma once
// A writer killed in the middle of its work: in a child process `open()` makes the writer (the
// store opened there), whose `write(i)` runs for i = 1, 2, ... and tells the parent once each
// call has returned; after at least `atLeast` of them the child is
// SIGKILLed wherever it is. Returns the last call that had returned (0 when the child failed),
// so a test can open what was written and check that nothing acknowledged is missing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace sbtest {

inline int killWhileWriting(const std::function<std::function<void(int)>()>& open, int atLeast) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        close(pipeFds[0]);
        const std::function<void(int)> write = open();
        for (int i = 1;; ++i) {
            write(i);
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);  // call i has returned
        }
    }
    close(pipeFds[1]);
    int lastReturned = 0, value = 0;
    while (lastReturned < atLeast && read(pipeFds[0], &value, sizeof value) == sizeof value) lastReturned = value;
    kill(child, SIGKILL);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) lastReturned = value;
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    return lastReturned;
}

}  // namespace sbtest

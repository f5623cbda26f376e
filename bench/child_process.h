#pragma once
// Runs the game's executable as a child process and measures that process alone: its wall
// time from start to exit, what it printed, and (when asked) its own peak resident set.
//
// The peak is read from the child's /proc status (VmHWM) as it exits, held there by a
// trace stop: the high-water mark of the memory the program itself mapped after exec. The
// resource usage that wait4 reports would not do, as a child made by fork inherits the
// benchmark program's peak.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace sbbench {

struct ChildRun {
    bool ran = false;   // started and reaped
    int exitCode = -1;  // -1 when it did not exit by itself
    double wallSeconds = 0;
    long peakKb = 0;     // 0 unless asked for
    std::string output;  // standard output and error
};

namespace detail {

inline long peakOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

inline std::string readAll(int fd) {
    std::string out;
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

}  // namespace detail

inline ChildRun runChild(const std::vector<std::string>& args, bool measurePeak = false) {
    ChildRun run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    if (!out) return run;
    int outFd = fileno(out);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (!measurePeak) {
        // Spawned without copying this program's memory, so the start is the child's own.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
        int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            std::fclose(out);
            return run;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) {
            run.ran = true;
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    } else {
        pid = fork();
        if (pid == 0) {
            dup2(outFd, 1);
            dup2(outFd, 2);
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (pid < 0) {
            std::fclose(out);
            return run;
        }
        int status = 0;
        bool optionsSet = false;
        while (waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                run.ran = true;
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (!WIFSTOPPED(status)) continue;
            int signal = WSTOPSIG(status);
            int forward = 0;
            if (!optionsSet && signal == SIGTRAP) {  // the stop after exec
                ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
                optionsSet = true;
            } else if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
                run.peakKb = detail::peakOf(pid);  // the child's memory is still there
            } else {
                forward = signal;
            }
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(forward)));
        }
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.output = detail::readAll(outFd);
    std::fclose(out);
    return run;
}

}  // namespace sbbench

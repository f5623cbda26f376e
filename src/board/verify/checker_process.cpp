/*
 * Holds both ends of the talk between a worker and the child that rides a replay. checkInChild
 * starts the executable, writes the whole replay to it, and then reads its output to the end
 * before collecting its exit status. In the child, checkReplayFromInput reads the replay, runs
 * checkRun and prints the line made by outcomeLine, which outcomeOfLine reads back in the parent.
 * The exit code tells a delivered outcome, good or bad, from a ride that broke off.
 */
#include "board/verify/checker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vector>

extern char** environ;

namespace board {

std::string outcomeLine(const RunOutcome& o) {
    nlohmann::json j{{"verified", o.verified}, {"game_seconds", o.gameSeconds}};
    if (!o.verified) j["reason"] = o.refusal.reason, j["detail"] = o.refusal.detail;
    return j.dump();
}

// Parsing is told not to throw, so an empty or garbled line becomes a refusal here instead of an
// exception.
RunOutcome outcomeOfLine(const std::string& line) {
    RunOutcome o;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("verified")) {
        o.refusal = Refusal{"impossible-input", "the verifying process gave no outcome"};
        return o;
    }
    o.verified = j.value("verified", false);
    o.gameSeconds = j.value("game_seconds", 0.0);
    o.refusal = Refusal{j.value("reason", ""), j.value("detail", "")};
    return o;
}

namespace {

// A pipe may take only part of the bytes at a time, so this goes on from where the last write
// ended and retries when a signal interrupts it.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Owns both descriptors. A closed end is set to -1, so the destructor does not close a number that
// another thread may have been given since.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        // Close-on-exec keeps these ends out of children that other workers start meanwhile; one
        // holding a copy of the write end would keep this child from seeing the end of its input.
        // The copies dup2 makes for the child lack the flag.
        if (::pipe2(fd, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the verifying process");
    }
    ~Pipe() { closeBoth(); }
    void close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        fd[end] = -1;
    }
    void closeBoth() { close(0), close(1); }
};

}  // namespace

RunOutcome checkInChild(const std::filesystem::path& executable, std::span<const std::uint8_t> bytes) {
    Pipe in, out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // none of the server's sockets
    std::string program = executable.string();
    std::vector<char*> argv = {program.data(), const_cast<char*>("check-replay"), nullptr};
    pid_t child = 0;
    int rc = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error(fmt::format("cannot start {} to verify: {}", program, std::strerror(rc)));
    in.close(0);
    // While the parent held its own copy of this write end, the read loop below would never see
    // the end of the output.
    out.close(1);
    // A child that ends early closes its input; the write then fails instead of stopping us.
    signal(SIGPIPE, SIG_IGN);
    // The result is not needed: if the child ended early, its exit status below says how.
    writeAll(in.fd[1], bytes);
    // Gives the child its end of input; without it the child would wait for more bytes and the
    // parent for its output.
    in.close(1);
    std::string line;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out.fd[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        line.append(buffer, std::size_t(n));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // The game's own error lines may come first: the outcome is the last line.
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // For "warning\n{...}" only "{...}" is left.
    if (auto at = line.rfind('\n'); at != std::string::npos) line.erase(0, at + 1);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return outcomeOfLine(line);
    RunOutcome o;
    std::string how = WIFSIGNALED(status) ? fmt::format("was stopped by signal {}", WTERMSIG(status))
                                          : fmt::format("ended with code {}", WEXITSTATUS(status));
    o.refusal = Refusal{"impossible-input", "the game " + how + " while riding the replay"};
    return o;
}

int checkReplayFromInput(std::size_t mostBytes, const std::filesystem::path& content) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > mostBytes) break;
    }
    RunOutcome outcome;
    if (bytes.size() > mostBytes)
        outcome.refusal = Refusal{"damaged", fmt::format("more than {} bytes, more than a replay holds", mostBytes)};
    else
        outcome = checkRun(bytes, content);
    std::printf("%s\n", outcomeLine(outcome).c_str());
    std::fflush(stdout);
    // A refusal also returns 0, since checkInChild takes another code to mean the ride broke off
    // and does not read the line.
    return 0;
}

}  // namespace board

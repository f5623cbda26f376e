/*
 * Runs a replay's verification in a child process and turns its exit status and printed output
 * into a verdict. The constructor writes the replay to a file and spawns the program with its
 * output sent to a second file; poll() collects the result without blocking. A failure to start is
 * stored as a Refused answer, so callers learn of it from poll() like any other outcome. The
 * destructor ends a child that is still running and removes both files.
 */
#include "replay/child_verify.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "replay/replay_files.h"

extern char** environ;

namespace app {

// On Linux this link leads to the running executable.
std::filesystem::path thisProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

ChildVerify::ChildVerify(const std::filesystem::path& program, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder,
                         const std::filesystem::path& contentDir) {
    // The process id and the object's address keep the names apart between processes and between
    // verifications alive at the same time.
    std::string stem = fmt::format(".verifying-{}-{}", ::getpid(), reinterpret_cast<std::uintptr_t>(this));
    replayFile_ = folder / (stem + ".sbreplay");
    answerFile_ = folder / (stem + ".txt");
    if (std::string problem = writeReplayFile(replayFile_, bytes); !problem.empty()) {
        answer_ = Answer{ReplayVerdict::Refused, problem};
        return;
    }
    if (program.empty()) {
        answer_ = Answer{ReplayVerdict::Refused, "this program cannot find itself to verify the ride"};
        cleanUp();
        return;
    }
    std::vector<std::string> args{program.string(), "--headless", "--replay", replayFile_.string(), "--verify"};
    if (!contentDir.empty()) {
        args.push_back("--content");
        args.push_back(contentDir.string());
    }
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, answerFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn returns its error number instead of setting errno, which is why strerror gets
    // `failed`.
    int failed = posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // The id is not meaningful after a failed spawn; -1 keeps the destructor and poll() from
        // using it.
        child_ = -1;
        answer_ = Answer{ReplayVerdict::Refused, std::string("the verification could not start: ") + std::strerror(failed)};
        cleanUp();
    }
}

ChildVerify::~ChildVerify() {
    // Waiting after the signal reaps the child, so no zombie remains and its files are removed
    // once it has ended.
    if (child_ > 0) {
        ::kill(child_, SIGTERM);
        ::waitpid(child_, nullptr, 0);
    }
    cleanUp();
}

void ChildVerify::cleanUp() {
    // The error code overload does not throw, and a file that is already gone is no error, so this
    // can run more than once.
    std::error_code ec;
    std::filesystem::remove(replayFile_, ec);
    std::filesystem::remove(answerFile_, ec);
}

std::optional<ChildVerify::Answer> ChildVerify::poll() {
    // A stored answer is returned again on each later call.
    if (answer_ || child_ <= 0) return answer_;
    int status = 0;
    pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == 0) return std::nullopt;
    // The child has been reaped and the system may reuse its id, so the destructor must not signal
    // it.
    child_ = -1;
    Answer a;
    std::ifstream in(answerFile_);
    // The verdict is the last line (the game's own lines may come before it).
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) a.line = line;
    // Drops the replay's temporary path from the front: "FILE text" becomes "text".
    if (std::string file = replayFile_.string() + " "; a.line.starts_with(file)) a.line.erase(0, file.size());
    // done is tested first because status is not filled in when waitpid fails. Exit code 0 means
    // the ride reproduces and 1 that it differs; with other codes the verdict stays Refused and
    // the printed line explains it.
    if (done < 0 || !WIFEXITED(status))
        a.line = "the verification did not finish";
    else if (WEXITSTATUS(status) == 0)
        a.verdict = ReplayVerdict::Reproduces;
    else if (WEXITSTATUS(status) == 1)
        a.verdict = ReplayVerdict::Differs;
    cleanUp();
    answer_ = a;
    return answer_;
}

}  // namespace app

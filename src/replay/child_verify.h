#pragma once
// Verifies a replay in a process of its own (this executable with --headless --replay FILE
// --verify), for a run that cannot play a second game in its own process: the window's. The
// replay and the child's answer go through files in a folder of the caller's; the child gets
// its arguments as a list (no shell), and nothing waits for it: poll() once a frame.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/replay_verify.h"

namespace app {

// This process's executable, or empty when the system does not say.
std::filesystem::path thisProgram();

class ChildVerify {
public:
    struct Answer {
        ReplayVerdict verdict = ReplayVerdict::Refused;
        std::string line;  // what the child printed, or why it could not run
    };

    // Starts `program` (the stuntbike executable) on the bytes, kept in `folder` meanwhile.
    ChildVerify(const std::filesystem::path& program, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder,
                const std::filesystem::path& contentDir);
    ~ChildVerify();
    ChildVerify(const ChildVerify&) = delete;
    ChildVerify& operator=(const ChildVerify&) = delete;

    // The answer once the child has ended; nothing while it runs.
    std::optional<Answer> poll();

private:
    void cleanUp();
    std::filesystem::path replayFile_, answerFile_;
    pid_t child_ = -1;
    std::optional<Answer> answer_;
};

}  // namespace app

#pragma once
// Prints the game's log to the terminal while it lives, each line with its level and where it
// was written, so that a tester tells them from the run's own lines (which print bare):
//
//   [info ] level/GameplayController: One Time
//   [error] level/PlayerHandler: RemainingChance :2
//   level 3 finished in 104.2 s
//
// Error lines print always, info lines where the run asks for them. The texts are the game's
// own, word for word; an error line is the game's reading of what happened, not the run failing.

#include <cstdio>

#include "platform/core/log.h"

namespace app {

class LogPrinter {
public:
    explicit LogPrinter(bool infoToo) {
        sink_ = sb::Log::global().addSink([infoToo](const sb::LogLine& line) {
            bool error = line.level == sb::LogLevel::Error;
            if (!error && !infoToo) return;
            std::printf("[%s] %s%s%s\n", error ? "error" : "info ", line.source.c_str(), line.source.empty() ? "" : ": ",
                        line.text.c_str());
            std::fflush(stdout);
        });
    }
    ~LogPrinter() { sb::Log::global().removeSink(sink_); }
    LogPrinter(const LogPrinter&) = delete;

private:
    int sink_;
};

}  // namespace app

#pragma once
// Prints the game's log to the terminal while it lives: errors to stderr always, info lines
// to stdout where the run asks for them.

#include <cstdio>

#include "platform/core/log.h"

namespace app {

class LogPrinter {
public:
    explicit LogPrinter(bool infoToo) {
        sink_ = sb::Log::global().addSink([infoToo](const sb::LogLine& line) {
            if (line.level == sb::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
            else if (infoToo) std::printf("%s\n", line.text.c_str());
            std::fflush(stdout);
        });
    }
    ~LogPrinter() { sb::Log::global().removeSink(sink_); }
    LogPrinter(const LogPrinter&) = delete;

private:
    int sink_;
};

}  // namespace app

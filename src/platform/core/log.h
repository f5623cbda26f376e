#pragma once
// The debug log: info and error lines with their exact texts, each with where it was written
// (the source file of the call, as "level/PlayerHandler"). Sinks receive every line; tests
// attach a capturing sink and read what the game wrote. Any thread may write; sinks are called
// one line at a time, and never after removeSink has returned.

#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string source = {};  // the writing file below src/, without its extension; empty when unknown
};

// "level/PlayerHandler" for a call from .../src/level/PlayerHandler.cpp.
std::string logSourceOf(const std::source_location& where);

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static Log& global();
    static void info(std::string_view text, const std::source_location& where = std::source_location::current()) {
        global().write(LogLevel::Info, text, logSourceOf(where));
    }
    static void error(std::string_view text, const std::source_location& where = std::source_location::current()) {
        global().write(LogLevel::Error, text, logSourceOf(where));
    }

    void write(LogLevel level, std::string_view text, std::string source = {});
    int addSink(Sink sink);
    void removeSink(int id);

private:
    std::recursive_mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
};

// Records every line written while it lives.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view text, LogLevel level) const;
    bool containsInfo(std::string_view text) const { return contains(text, LogLevel::Info); }
    bool containsError(std::string_view text) const { return contains(text, LogLevel::Error); }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sink_;
};

}  // namespace sb

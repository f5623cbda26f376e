#pragma once
// The debug log: info and error lines with their exact texts. Sinks receive every line;
// tests attach a capturing sink and read what the game wrote. Any thread may write; sinks are
// called one line at a time, and never after removeSink has returned.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static Log& global();
    static void info(std::string_view text) { global().write(LogLevel::Info, text); }
    static void error(std::string_view text) { global().write(LogLevel::Error, text); }

    void write(LogLevel level, std::string_view text);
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

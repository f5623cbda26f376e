#include "platform/core/log.h"

#include <algorithm>

namespace sb {

Log& Log::global() {
    static Log log;
    return log;
}

std::string logSourceOf(const std::source_location& where) {
    std::string_view file = where.file_name();
    if (auto at = file.rfind("/src/"); at != std::string_view::npos)
        file.remove_prefix(at + 5);
    else if (auto last = file.rfind('/'); last != std::string_view::npos && last > 0)
        if (auto folder = file.rfind('/', last - 1); folder != std::string_view::npos) file.remove_prefix(folder + 1);
    if (auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

// One line at a time, to every sink, under one lock: lines from several threads reach each sink
// whole and in one order, and a sink is never called once removeSink has returned (its owner
// may be gone). The lock is recursive, so a sink may write a line or change the sinks itself.
void Log::write(LogLevel level, std::string_view text, std::string source) {
    LogLine line{level, std::string(text), std::move(source)};
    std::lock_guard lock(mutex_);
    std::vector<std::pair<int, Sink>> sinks = sinks_;  // a sink may add or remove sinks
    for (auto& [id, s] : sinks) s(line);
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(mutex_);  // waits for a line being written on another thread
    std::erase_if(sinks_, [id](auto& p) { return p.first == id; });
}

CapturedLog::CapturedLog()
    : sink_(Log::global().addSink([this](const LogLine& l) {
          std::lock_guard lock(mutex_);
          lines_.push_back(l);
      })) {}

CapturedLog::~CapturedLog() { Log::global().removeSink(sink_); }

std::vector<LogLine> CapturedLog::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CapturedLog::contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level && l.text == text; });
}

void CapturedLog::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace sb

#pragma once
// Plays a script against a world, frame by frame, and counts its expectations.

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "qa/script/script.h"
#include "qa/script/script_services.h"

namespace app::script {

struct RunResult {
    int passed = 0;
    int failed = 0;
    int exitCode = 0;  // 0 all passed, 1 some failed, 2 the script stopped
};

class ScriptRunner {
public:
    ScriptRunner(sb::World& world, std::ostream& out, ScriptServices* services = nullptr);
    ~ScriptRunner();
    RunResult run(const Script& script);

private:
    struct Outcome {
        bool ok = false;
        std::string expected, actual;
    };
    void execute(const Command& c);
    Outcome evaluate(const Command& c, std::size_t from, std::size_t to);
    void frame();
    [[noreturn]] void stop(const std::string& message) const;

    sb::World& world_;
    std::ostream& out_;
    ScriptServices* services_;
    const Script* script_ = nullptr;
    int line_ = 0;
    double step_ = 1.0 / 60;
    RunResult result_;
    std::vector<sb::LogLine> log_;
    std::size_t logCursor_ = 0;
    int sink_ = 0;
};

}  // namespace app::script

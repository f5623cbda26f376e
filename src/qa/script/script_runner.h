#pragma once
// Plays a script against a world, frame by frame, and counts its expectations. What each
// command does is the function its row of the command table (script_table.h) names.

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "qa/script/script.h"
#include "qa/script/script_services.h"
#include "qa/script/script_table.h"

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
    Session session_;
    int sink_ = 0;
};

}  // namespace app::script

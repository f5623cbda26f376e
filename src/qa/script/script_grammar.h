#pragma once
// The check of every line before a script runs: the command table's rows say what each
// command and expectation accepts.

#include <string>

#include "qa/script/script.h"

namespace app::script {

// Throws ScriptError naming the file, the line and what is wrong.
void checkCommand(const std::string& file, const Command& c);

// A finite number written out whole (what strtod reads to its end).
bool isNumber(const std::string& s);
bool isInteger(const std::string& s);

}  // namespace app::script

#pragma once
// What each command and expectation accepts, checked before a script runs.

#include <string>
#include <vector>

#include "qa/script/script.h"

namespace app::script {

void checkCommand(const std::string& file, const Command& c);
// An expectation without the word "expect" (as "until" takes it): its words start at `from`.
void checkExpectation(const std::string& file, int line, const std::vector<Token>& words, std::size_t from,
                      std::size_t to);

bool isNumber(const std::string& s);
bool isInteger(const std::string& s);

}  // namespace app::script

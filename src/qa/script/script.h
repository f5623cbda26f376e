#pragma once
// QA scripts: one command a line, read whole before anything runs.

#include <stdexcept>
#include <string>
#include <vector>

namespace app::script {

struct Token {
    std::string text;
    bool quoted = false;  // written in double quotes
};

struct Command {
    int line = 0;
    std::string name;         // "advance", "expect", "until", ...
    std::vector<Token> args;  // the words after the name
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// A script that cannot run: FILE:LINE: message.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Splits one line into words; "#" starts a comment outside quotes; \" and \\ escape in quotes.
std::vector<Token> tokenize(const std::string& file, int line, const std::string& text);
// Parses and checks every line; throws ScriptError at the first bad one.
Script parse(const std::string& file, const std::string& text);
Script parseFile(const std::string& path);

}  // namespace app::script

/*
 * Turns the text of a script into a list of commands, or throws a ScriptError at the first line
 * that breaks a rule. parseFile reads the file and passes its text to parse, which has tokenize
 * cut each line into words and quoted texts. The first token names the command, the rest are its
 * arguments, and checkCommand tests them before the command is kept. A caller therefore gets a
 * script whose lines have all been checked, or none.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "qa/script/script.h"
#include "qa/script/script_grammar.h"

namespace app::script {

std::vector<Token> tokenize(const std::string& file, int line, const std::string& text) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash at the very end of the line escapes nothing; the text then
                    // counts as not closed.
                    if (i >= text.size()) break;
                    char e = text[i++];
                    if (e != '"' && e != '\\') throw ScriptError(file, line, std::string("unknown escape \\") + e + " in a text");
                    t.text += e;
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw ScriptError(file, line, "a text in double quotes is not closed");
            out.push_back(std::move(t));
        } else {
            Token t;
            // A '#' ends a word even without a blank before it: a#b is the word a and a comment.
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') {
                if (text[i] == '"') throw ScriptError(file, line, "a double quote inside a word");
                t.text += text[i++];
            }
            out.push_back(std::move(t));
        }
    }
    return out;
}

Script parse(const std::string& file, const std::string& text) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so messages carry the line numbers of the file.
        ++line;
        auto tokens = tokenize(file, line, raw);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) throw ScriptError(file, line, "a line starts with a command, not a text");
        Command c{line, tokens[0].text, {tokens.begin() + 1, tokens.end()}};
        checkCommand(file, c);
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script parseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError(path, 0, "cannot read the script");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(path, buffer.str());
}

}  // namespace app::script

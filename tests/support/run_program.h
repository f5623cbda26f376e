#pragma once
// Runs a program as a tester would from a shell and keeps what it printed and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace sbtest {

struct ProgramRun {
    int exitCode = -1;   // -1 when the program could not start or did not exit by itself
    std::string output;  // standard output and standard error, interleaved as written
};

// A word for the shell, in single quotes.
inline std::string shellWord(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
inline std::string shellWord(const std::filesystem::path& path) { return shellWord(path.string()); }

// Runs a command line through the shell.
inline ProgramRun runCommand(const std::string& commandLine) {
    ProgramRun run;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

#ifdef STUNTBIKE_BINARY
// Runs the game's executable with the given arguments (words for the shell) and no display
// named, from `folder` when one is given.
inline ProgramRun runGame(const std::string& arguments, const std::filesystem::path& folder = {}) {
    std::string line = folder.empty() ? "" : "cd " + shellWord(folder) + " && ";
    return runCommand(line + "env -u DISPLAY -u WAYLAND_DISPLAY " + shellWord(std::string(STUNTBIKE_BINARY)) + " " + arguments);
}
#endif

}  // namespace sbtest

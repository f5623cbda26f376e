/*
 * Finds the module beside the executable, loads it and looks up its entry point. The outcome, a
 * table of runs or an error text, stays in function statics that later calls answer from.
 */
#include "app/desktop_runs.h"

#include <dlfcn.h>

namespace app {

namespace {

// Beside the running executable, wherever it was started from.
std::filesystem::path modulePath() {
    std::error_code ec;
    // With the error_code overload a failed read does not throw; the result is then the bare file
    // name, which dlopen looks for in the library search path.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path() : self.parent_path()) / "stuntbike-desktop.so";
}

}  // namespace

const DesktopRuns* desktopRuns(std::string& error) {
    static const DesktopRuns* runs = nullptr;
    static std::string loadError;
    if (runs || !loadError.empty()) {
        // A failed load is not tried again, and after a success this clears the caller's error.
        error = loadError;
        return runs;
    }
    std::filesystem::path path = modulePath();
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a run. The handle
    // is never closed, because the table's pointers lead into the module.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        loadError = "cannot load the desktop back end " + path.string() + ": " + (why ? why : "unknown reason");
    } else if (auto entry = reinterpret_cast<const DesktopRuns* (*)()>(dlsym(module, "stuntbikeDesktopRuns"))) {
        runs = entry();
    } else {
        loadError = path.string() + " has no entry point stuntbikeDesktopRuns";
    }
    error = loadError;
    return runs;
}

}  // namespace app

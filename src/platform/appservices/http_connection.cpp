/*
 * Loads the shared module with the HTTP code when a connection is first asked for, and gets each
 * connection from its entry point. Places are tried in order until one offers that entry point,
 * and the outcome, good or bad, is kept for the whole run.
 */
#include "platform/appservices/http_connection.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace sb {

namespace {

using Opener = HttpConnection* (*)(const std::string&, const HttpOptions&);

// Beside the running executable; programs elsewhere (tests, benchmarks, the board server)
// use the one their build made.
std::vector<std::filesystem::path> modulePlaces() {
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    // On Linux this link names the running executable, so the current folder plays no part. If it
    // cannot be read, only the built-in path is tried.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back(self.parent_path() / "stuntbike-http.so");
    places.emplace_back(STUNTBIKE_HTTP_MODULE);
    return places;
}

Opener loadOpener(std::string& error) {
    static std::once_flag once;
    static Opener opener = nullptr;
    static std::string loadError;
    // Threads arriving together wait for one load. A failure is not tried again: later calls get
    // the same error.
    std::call_once(once, [] {
        std::string why;
        for (const auto& place : modulePlaces()) {
            void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* text = dlerror();
                why += (why.empty() ? "" : "; ") + place.string() + ": " + (text ? text : "unknown reason");
                continue;
            }
            if ((opener = reinterpret_cast<Opener>(dlsym(module, "stuntbikeOpenHttpConnection")))) return;
            why += (why.empty() ? "" : "; ") + place.string() + " has no entry point stuntbikeOpenHttpConnection";
        }
        loadError = "cannot load the HTTP module (" + why + ")";
    });
    error = loadError;
    return opener;
}

}  // namespace

std::unique_ptr<HttpConnection> openHttpConnection(const std::string& origin, const HttpOptions& options, std::string& error) {
    Opener opener = loadOpener(error);
    return opener ? std::unique_ptr<HttpConnection>(opener(origin, options)) : nullptr;
}

}  // namespace sb

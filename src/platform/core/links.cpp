#include "platform/core/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace sb {

bool isOpenableLink(std::string_view link) {
    return link.starts_with("https://") || link.starts_with("market://");
}

std::string desktopFormOfLink(std::string_view link) {
    // market://details?id=X and market://search?q=pub:X name store pages; on the desktop the
    // same pages live on the store's web site.
    constexpr std::string_view market = "market://";
    if (!link.starts_with(market)) return std::string(link);
    return "https://play.google.com/store/apps/" + std::string(link.substr(market.size()));
}

bool SystemLinkOpener::open(std::string_view link) {
    if (!isOpenableLink(link)) {
        Log::error("Refused to open a link with an unexpected scheme: " + std::string(link));
        return false;
    }
    std::string target = desktopFormOfLink(link);
    // The link is one argument of the opener: no shell ever sees it.
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::error("Could not open " + target + ": xdg-open is not available");
        return false;
    }
    // xdg-open hands over to the browser and exits; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool RecordingLinkOpener::open(std::string_view link) {
    if (!isOpenableLink(link)) {
        Log::error("Refused to open a link with an unexpected scheme: " + std::string(link));
        return false;
    }
    opened_.emplace_back(link);
    return true;
}

}  // namespace sb

#include "platform/core/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace sb {

bool isOpenableLink(std::string_view link) { return link.starts_with("https://") || link.starts_with("market://"); }

std::string desktopFormOfLink(std::string_view link) {
    // market://details?id=X and market://search?q=pub:X name store pages; on the desktop the
    // same pages live on the store's web site.
    constexpr std::string_view market = "market://";
    if (!link.starts_with(market)) return std::string(link);
    return "https://play.google.com/store/apps/" + std::string(link.substr(market.size()));
}

std::string linkOutcomeText(const LinkOutcome& o) {
    // The address on a line of its own: it is what the player may want to type elsewhere.
    switch (o.kind) {
        case LinkOutcome::Kind::Opening:
            return "Opening in your browser:\n" + o.address;
        case LinkOutcome::Kind::Kept:
            return "Not opened in this run:\n" + o.address;
        case LinkOutcome::Kind::Failed:
            return "Could not open the link" + (o.problem.empty() ? "" : " (" + o.problem + ")") + ":\n" + o.address;
    }
    return o.address;
}

namespace {
const char* kRefusedScheme = "the game opens only https:// and market:// links";
}

bool SystemLinkOpener::open(std::string_view link) {
    if (!isOpenableLink(link)) {
        Log::error("Refused to open a link with an unexpected scheme: " + std::string(link));
        tell({LinkOutcome::Kind::Failed, std::string(link), kRefusedScheme});
        return false;
    }
    std::string target = desktopFormOfLink(link);
    // The link is one argument of the opener: no shell ever sees it.
    std::string program = program_;
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::error("Could not open " + target + ": " + program_ + " is not available");
        tell({LinkOutcome::Kind::Failed, target, "no browser: " + program_ + " is not available"});
        return false;
    }
    tell({LinkOutcome::Kind::Opening, target, ""});
    // The opener hands over to the browser and exits, failing when no browser takes the link;
    // reap it off the main thread.
    std::thread([pid, target, told = told_, program = program_] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        Log::error("Could not open " + target + ": " + program + " found no browser to take it");
        if (told) told({LinkOutcome::Kind::Failed, target, "no browser took it"});
    }).detach();
    return true;
}

bool RecordingLinkOpener::open(std::string_view link) {
    if (!isOpenableLink(link)) {
        Log::error("Refused to open a link with an unexpected scheme: " + std::string(link));
        tell({LinkOutcome::Kind::Failed, std::string(link), kRefusedScheme});
        return false;
    }
    opened_.emplace_back(link);
    tell({LinkOutcome::Kind::Kept, desktopFormOfLink(link), ""});
    return true;
}

}  // namespace sb

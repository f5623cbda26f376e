#pragma once
// Opening links: the system's opener on the desktop, a recorder in headless runs and tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

// What became of one link, for the player: where it went, or why it could not be opened.
struct LinkOutcome {
    enum class Kind { Opening, Kept, Failed };
    Kind kind = Kind::Failed;
    std::string address;  // as the desktop opens it (a market:// link as the store's web page)
    std::string problem;  // Failed: why
    friend bool operator==(const LinkOutcome&, const LinkOutcome&) = default;
};
// The player's words for it, the address on a line of its own: "Opening in your browser:",
// "Could not open the link (<problem>):", "Not opened in this run:".
std::string linkOutcomeText(const LinkOutcome& outcome);

class LinkOpener {
public:
    using Told = std::function<void(const LinkOutcome&)>;
    virtual ~LinkOpener() = default;
    // Returns false when the link was refused (a scheme the game does not use) or not opened.
    virtual bool open(std::string_view link) = 0;
    // Told of every link's outcome, perhaps twice (opening, then failed once the opener gives
    // up) and perhaps from another thread. Set before the first link.
    void tellOutcomes(Told told) { told_ = std::move(told); }

protected:
    void tell(const LinkOutcome& outcome) const {
        if (told_) told_(outcome);
    }
    Told told_;
};

// Only https: and market: links pass; market:// links become the store's web page.
bool isOpenableLink(std::string_view link);
std::string desktopFormOfLink(std::string_view link);

// Hands links to the desktop's opener program (xdg-open): no browser to take them shows as
// the program missing or ending with a failure.
class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(std::string_view link) override;

private:
    std::string program_;
};

// Keeps the links instead of opening them: runs with nobody at a window, and tests.
class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view link) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace sb

#pragma once
// Opening links: the system's opener on the desktop, a recorder in headless runs and tests.

#include <string>
#include <string_view>
#include <vector>

namespace sb {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns false when the link was refused (a scheme the game does not use) or not opened.
    virtual bool open(std::string_view link) = 0;
};

// Only https: and market: links pass; market:// links become the store's web page.
bool isOpenableLink(std::string_view link);
std::string desktopFormOfLink(std::string_view link);

class SystemLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view link) override;
};

class RecordingLinkOpener final : public LinkOpener {
public:
    bool open(std::string_view link) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace sb

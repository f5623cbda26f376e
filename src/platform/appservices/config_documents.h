#pragma once
// The documents behind a remote configuration: the app's in-app defaults (a document that ships
// with the app, as remote-configuration clients take a defaults file), the defaults the game
// installs, the last fetched document and the active one. Safe to use from a fetch's worker thread and the main thread at once.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appservices/remote_config.h"

namespace sb {

using ConfigDocument = std::map<std::string, std::string, std::less<>>;

std::string defaultText(const RemoteDefault& value);

class ConfigDocuments {
public:
    // Replaces the installed defaults; the in-app defaults stay beneath them.
    void setDefaults(const std::map<std::string, RemoteDefault>& defaults);
    void setInAppDefaults(ConfigDocument doc);
    void setFetched(ConfigDocument doc);
    // The fetched document becomes the active one; false when there was nothing new.
    bool activateFetched();
    void setActivated(ConfigDocument doc);

    ConfigDocument active() const;
    std::optional<ConfigDocument> fetched() const;
    // The active value, else the installed default, else the in-app default, else "".
    std::string valueText(std::string_view key) const;
    std::vector<std::string> keys() const;

private:
    mutable std::mutex mutex_;
    ConfigDocument defaults_;
    ConfigDocument inAppDefaults_;
    std::optional<ConfigDocument> fetched_;
    ConfigDocument active_;
};

}  // namespace sb

#pragma once
// The documents behind a remote configuration: the installed defaults, the last fetched document
// and the active one. Safe to use from a fetch's worker thread and the main thread at once.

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
    void setDefaults(const std::map<std::string, RemoteDefault>& defaults);
    void setFetched(ConfigDocument doc);
    // The fetched document becomes the active one; false when there was nothing new.
    bool activateFetched();
    void setActivated(ConfigDocument doc);

    ConfigDocument active() const;
    std::optional<ConfigDocument> fetched() const;
    std::string valueText(std::string_view key) const;
    std::vector<std::string> keys() const;

private:
    mutable std::mutex mutex_;
    ConfigDocument defaults_;
    std::optional<ConfigDocument> fetched_;
    ConfigDocument active_;
};

}  // namespace sb

#pragma once
// The desktop app-services client. Remote configuration comes from the settings' source (a
// file or an http(s) address), over the in-app defaults the settings name; the fetched and active documents and the fetch information are
// kept in the data folder (remote_config.json), so the active configuration survives restarts.
// Dependencies are always present; analytics only remembers whether collection is on; push
// messaging hands out one registration token and delivers messages that tools inject.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/appservices/app_services.h"

namespace sb {

struct LocalAppServicesOptions {
    std::string source;  // as in the settings
    // A document of the same form read once at start as the in-app defaults: every key without
    // an active value reads from it (relative paths from the content folder); empty: none.
    std::string inAppDefaults;
    std::filesystem::path contentFolder;  // relative file sources are read from here
    std::filesystem::path dataFolder;     // remote_config.json is kept here; empty: in memory only
    double timeoutSeconds = 10;
    double minFetchIntervalSeconds = 0;  // fetches closer together than this are throttled
    std::function<SystemTime()> now;     // the wall clock; system time when not given
};

class LocalAppServices final : public AppServices {
public:
    LocalAppServices(std::shared_ptr<TaskQueues> queues, LocalAppServicesOptions options);
    ~LocalAppServices() override;

    Task<DependencyStatus> checkDependencies() override;
    AppHandle defaultApp() override { return AppHandle{"[DEFAULT]", "stuntbike-local"}; }
    Analytics& analytics() override;
    RemoteConfig& remoteConfig() override;
    PushMessaging& messaging() override;
    std::shared_ptr<TaskQueues> queues() override { return queues_; }

    // Delivers a push message to the handlers on the main thread (for tools and scripts).
    void deliverMessage(PushMessage message);
    std::filesystem::path stateFile() const;

    class Config;
    class Messaging;
    class LocalAnalytics;

private:
    std::shared_ptr<TaskQueues> queues_;
    std::shared_ptr<Config> config_;
    std::unique_ptr<Messaging> messaging_;
    std::unique_ptr<LocalAnalytics> analytics_;
};

}  // namespace sb

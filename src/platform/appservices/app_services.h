#pragma once
// The app-services client: its dependency check, the default application, analytics collection,
// remote configuration and push messaging.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/appservices/remote_config.h"
#include "platform/appservices/task.h"

namespace sb {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus s);

// The client's default application: a name the services are configured under.
struct AppHandle {
    std::string name;
    std::string projectId;
    explicit operator bool() const { return !name.empty(); }
};

struct PushMessage {
    std::string from;  // the sender
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    using TokenHandler = std::function<void(PushMessaging& sender, const std::string& token)>;
    using MessageHandler = std::function<void(PushMessaging& sender, const PushMessage& message)>;

    virtual ~PushMessaging() = default;
    // Handlers run on the main thread; the returned id removes them again.
    virtual int addTokenReceived(TokenHandler handler) = 0;
    virtual int addMessageReceived(MessageHandler handler) = 0;
    virtual void remove(int handlerId) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
};

// Owned through a shared pointer (as the world keeps services), so that work on a worker thread
// can keep the client alive while it runs.
class AppServices : public std::enable_shared_from_this<AppServices> {
public:
    virtual ~AppServices() = default;

    // Whether the client's native parts are present and usable.
    virtual Task<DependencyStatus> checkDependencies() = 0;
    virtual AppHandle defaultApp() = 0;
    virtual Analytics& analytics() = 0;
    virtual RemoteConfig& remoteConfig() = 0;
    virtual PushMessaging& messaging() = 0;
    // Where this client's continuations run.
    virtual std::shared_ptr<TaskQueues> queues() = 0;
};

}  // namespace sb

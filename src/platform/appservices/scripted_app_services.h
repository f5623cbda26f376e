#pragma once
// Test double of the app-services client. A test sets how dependency checks and fetches end
// and what the server holds, then reads every call back. Continuations go through the task
// queues it was given (the world's), so main-thread ones run in the world's next frame.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/scripted_ads.h"
#include "platform/appservices/app_services.h"
#include "platform/appservices/config_documents.h"

namespace sb {

class ScriptedAppServices final : public AppServices, public RemoteConfig, public PushMessaging, public Analytics {
public:
    enum class FetchEnd { Completed, Faulted, Canceled, Held };

    explicit ScriptedAppServices(std::shared_ptr<TaskQueues> queues);

    // --- the script
    DependencyStatus dependencies = DependencyStatus::Available;
    FetchEnd fetchEnd = FetchEnd::Completed;
    // What the fetch information says after the next fetch ends.
    FetchInfo infoAfterFetch{FetchStatus::Success, FetchFailureReason::None, {}, {}};
    // The server's document; a fetch that ends in success stores it as fetched.
    ConfigDocument server;

    // --- what happened
    CallRecord calls;
    std::atomic<bool> analyticsEnabled{false};       // set from a worker thread
    std::atomic<std::thread::id> analyticsThread{};  // the thread that set it
    ConfigDocuments documents;                       // also lets a test set the active configuration directly

    // Ends the held fetches now, as `how` says.
    void finishHeldFetches(FetchEnd how);
    int heldFetches() const { return static_cast<int>(heldFetches_.size()); }
    // Push events, delivered to every handler at once.
    void sendToken(const std::string& token);
    void sendMessage(const PushMessage& message);
    int handlerCount() const { return static_cast<int>(tokenHandlers_.size() + messageHandlers_.size()); }

    // AppServices
    Task<DependencyStatus> checkDependencies() override;
    AppHandle defaultApp() override;
    Analytics& analytics() override { return *this; }
    RemoteConfig& remoteConfig() override { return *this; }
    PushMessaging& messaging() override { return *this; }
    std::shared_ptr<TaskQueues> queues() override { return queues_; }

    // RemoteConfig
    Task<void> setDefaults(const std::map<std::string, RemoteDefault>& defaults) override;
    Task<void> fetch(double cacheAgeSeconds) override;
    FetchInfo info() const override { return info_; }
    Task<bool> activate() override;
    std::string valueText(std::string_view key) const override { return documents.valueText(key); }
    std::vector<std::string> keys() const override { return documents.keys(); }

    // PushMessaging
    int addTokenReceived(TokenHandler handler) override;
    int addMessageReceived(MessageHandler handler) override;
    void remove(int handlerId) override;

    // Analytics
    void setCollectionEnabled(bool enabled) override;
    bool collectionEnabled() const override { return analyticsEnabled; }

private:
    void endFetch(TaskSource<void>& source, FetchEnd how);

    std::shared_ptr<TaskQueues> queues_;
    FetchInfo info_;
    std::vector<TaskSource<void>> heldFetches_;
    std::vector<std::pair<int, TokenHandler>> tokenHandlers_;
    std::vector<std::pair<int, MessageHandler>> messageHandlers_;
    int nextHandler_ = 1;
};

}  // namespace sb

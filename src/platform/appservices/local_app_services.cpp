/*
 * Provides the app services on the local machine: remote configuration read from a document, push
 * messages handed in through the client, and analytics reduced to an on-off switch. A fetch runs
 * on the worker queue and leaves its result as the fetched document, which activate later swaps in
 * on the main queue. The configuration's documents and fetch information are saved to a state file
 * and read back when the client is built, so a throttle or a document not yet activated outlives a
 * restart.
 */
#include "platform/appservices/local_app_services.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fmt/format.h>

#include "platform/appservices/config_documents.h"
#include "platform/appservices/kept_remote_state.h"
#include "platform/appservices/remote_document_source.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace sb {

namespace {

std::int64_t toMillis(SystemTime t) { return keptMillis(t); }

// A wait as a clock duration: NaN and negative waits are none, long ones the longest there is.
SystemTime::duration seconds(double s) {
    // Comparisons with NaN are false, so it ends at 0 together with the negatives. The cap has to
    // come before the cast, because a double beyond the clock's integer range has no defined
    // result there; infinity becomes 86400 seconds.
    double bounded = s > 0 ? std::min(s, kMostThrottleSeconds) : 0.0;
    return std::chrono::duration_cast<SystemTime::duration>(std::chrono::duration<double>(bounded));
}

}  // namespace

// --- remote configuration

class LocalAppServices::Config final : public RemoteConfig, public std::enable_shared_from_this<Config> {
public:
    // The clock is filled in before load, which calls it to bound the kept throttle. Neither load
    // takes mutex_, since no other thread can reach the object yet.
    Config(std::shared_ptr<TaskQueues> queues, LocalAppServicesOptions options) : queues_(std::move(queues)), options_(std::move(options)) {
        if (!options_.now) options_.now = [] { return std::chrono::system_clock::now(); };
        loadInAppDefaults();
        load();
    }

    // The defaults are in force when this returns, and the task is already complete. They are not
    // part of the saved state, so each run has to install them again.
    Task<void> setDefaults(const std::map<std::string, RemoteDefault>& defaults) override {
        docs_.setDefaults(defaults);
        TaskSource<void> s(queues_);
        s.complete();
        return s.task();
    }

    // The outcomes are tested in a fixed order: a recent success completes at once, a throttle
    // faults, a request under way is joined, and only then is a new one posted. With a cache age
    // of 3600 and a success 600 seconds ago nothing is requested; an age of 0 or less skips the
    // cache but not the throttle.
    Task<void> fetch(double cacheAgeSeconds) override {
        TaskSource<void> done(queues_);
        SystemTime now = options_.now();
        {
            std::lock_guard lock(mutex_);
            // A recent enough document at hand answers without asking the server.
            if (cacheAgeSeconds > 0 && info_.lastFetchStatus == FetchStatus::Success &&
                now - info_.fetchTime < std::chrono::duration<double>(cacheAgeSeconds)) {
                done.complete();
                return done.task();
            }
            // Tested after the cache, so a caller satisfied with a recent document is not refused
            // because of a throttle.
            if (now < info_.throttledEndTime) {
                info_.lastFetchStatus = FetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                saveLocked();
                done.fault("fetching is throttled until " + dateTimeText(info_.throttledEndTime));
                return done.task();
            }
            if (inFlight_) {
                // One request at a time: a second fetch ends with the one under way.
                waiting_.push_back(done);
                return done.task();
            }
            // Set under the same lock as the test above, so two callers cannot both start a
            // request. Only fetchEnded clears it.
            inFlight_ = true;
            info_.lastFetchStatus = FetchStatus::Pending;
            waiting_.push_back(done);
        }
        // A weak pointer, so a slow request does not keep the configuration alive. The worker gets
        // its own copies of the options for the same reason: the object may be gone while the
        // request runs. This depends on Config being made by make_shared.
        std::weak_ptr<Config> weak = weak_from_this();
        std::string source = options_.source;
        std::filesystem::path base = options_.contentFolder;
        double timeout = options_.timeoutSeconds;
        queues_->postWorker([weak, source, base, timeout] {
            DocumentFetch result = fetchRemoteDocument(source, base, timeout);
            // The strong pointer holds the object until fetchEnded returns; if the client is
            // already gone, the result is dropped.
            if (auto self = weak.lock()) self->fetchEnded(std::move(result));
        });
        return done.task();
    }

    FetchInfo info() const override {
        std::lock_guard lock(mutex_);
        return info_;
    }

    // The swap happens on the main thread's next turn, never under a reading that follows the
    // request, so every run sees the same order.
    Task<bool> activate() override {
        TaskSource<bool> done(queues_);
        std::weak_ptr<Config> weak = weak_from_this();
        queues_->postMain([weak, done]() mutable {
            auto self = weak.lock();
            // The client was destroyed before the main queue reached this; cancelling still gives
            // the task an end.
            if (!self) {
                done.cancel();
                return;
            }
            // False when nothing was fetched or when the fetched document equals the active one.
            // The state is saved in either case.
            bool changed = self->docs_.activateFetched();
            {
                std::lock_guard lock(self->mutex_);
                self->saveLocked();
            }
            done.complete(changed);
        });
        return done.task();
    }

    std::string valueText(std::string_view key) const override { return docs_.valueText(key); }
    std::vector<std::string> keys() const override { return docs_.keys(); }

    // An empty path means that the run keeps nothing, and both load and saveLocked stop on it. No
    // lock is needed, as the options do not change after construction.
    std::filesystem::path stateFile() const {
        return options_.dataFolder.empty() ? std::filesystem::path() : options_.dataFolder / "remote_config.json";
    }

private:
    void fetchEnded(DocumentFetch result) {
        // Called on the worker queue. The result is recorded and saved under the lock, and the
        // waiting tasks are ended after it is released.
        std::vector<TaskSource<void>> waiting;
        SystemTime now = options_.now();
        {
            std::lock_guard lock(mutex_);
            inFlight_ = false;
            if (result.ok) {
                docs_.setFetched(std::move(result.document));
                info_.lastFetchStatus = FetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::None;
                info_.fetchTime = now;
            } else {
                info_.lastFetchStatus = FetchStatus::Failure;
                // Only a failure that names a wait counts as throttled. Others leave the end time
                // alone, and as it had passed when this fetch began, the next one may ask again at
                // once.
                info_.lastFetchFailureReason = result.retryAfterSeconds ? FetchFailureReason::Throttled : FetchFailureReason::Error;
                if (result.retryAfterSeconds) info_.throttledEndTime = now + seconds(*result.retryAfterSeconds);
            }
            // A success throttles as well when an interval is set, counted from the end of the
            // fetch: with 60 seconds and an end at 12:00:00, the next request can go out at
            // 12:01:00.
            if (result.ok && options_.minFetchIntervalSeconds > 0) info_.throttledEndTime = now + seconds(options_.minFetchIntervalSeconds);
            saveLocked();
            // Taken out under the lock and ended outside it, so whatever a finished task sets off
            // may call fetch or info, which lock the same mutex. The swap also leaves the list
            // empty for the next request.
            waiting.swap(waiting_);
        }
        if (!result.ok) Log::error("Remote configuration fetch failed: " + result.error);
        for (auto& w : waiting) {
            if (result.ok)
                w.complete();
            else
                w.fault(result.error);
        }
    }

    // Only a file: the in-app defaults ship with the game and are there before any network.
    void loadInAppDefaults() {
        const std::string& file = options_.inAppDefaults;
        if (file.empty()) return;
        // The reader used below also serves the remote source, which may be an address. This runs
        // in the constructor, so a request here would hold up the start.
        if (file.starts_with("http://") || file.starts_with("https://")) {
            Log::error("The remote configuration's in-app defaults must be a file, not an address: " + file +
                       "; keys without an active value read as empty");
            return;
        }
        DocumentFetch read = fetchRemoteDocument(file, options_.contentFolder, options_.timeoutSeconds);
        if (!read.ok) {
            Log::error("The remote configuration's in-app defaults could not be read: " + read.error +
                       "; keys without an active value read as empty");
            return;
        }
        docs_.setInAppDefaults(std::move(read.document));
    }

    void load() {
        // A missing file is the normal first run and passes without a message. A damaged one is
        // renamed, not deleted, so its content can still be looked at, and the next save writes a
        // new file.
        auto file = stateFile();
        std::error_code ec;
        if (file.empty() || !std::filesystem::exists(file, ec)) return;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string error;
        std::optional<KeptRemoteState> kept = readKeptRemoteState(ss.str(), error);
        if (!kept) {
            auto aside = file;
            // The millisecond stamp keeps an earlier damaged file from being replaced by this one.
            aside += fmt::format(".damaged-{}", toMillis(std::chrono::system_clock::now()));
            std::filesystem::rename(file, aside, ec);
            Log::error(ec ? fmt::format("The kept remote configuration {} is damaged ({}) and could not be moved aside "
                                        "({}); the game starts without one",
                                        file.string(), error, ec.message())
                          : fmt::format("The kept remote configuration {} is damaged ({}); it was moved to {} and the "
                                        "game starts without one",
                                        file.string(), error, aside.string()));
            return;
        }
        // Each document goes back to its own place, so one that was fetched but not yet activated
        // still waits for activate in this run.
        docs_.setActivated(std::move(kept->active));
        if (kept->fetched) docs_.setFetched(std::move(*kept->fetched));
        info_ = kept->info;
        // A fetch that was under way when the game stopped never ended.
        if (info_.lastFetchStatus == FetchStatus::Pending) {
            // Left as pending, the information would describe a request that nothing will end.
            info_.lastFetchStatus = FetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
        // A throttle belongs to the server that asked for it, and never reaches further than
        // the longest wait a server may ask for (the clock may have gone back since).
        SystemTime now = options_.now();
        // Only the throttle is dropped when the source has changed; the documents restored above
        // stay. For the same source, a kept end three days ahead is cut to one day from now.
        if (kept->source != options_.source)
            info_.throttledEndTime = SystemTime{};
        else if (info_.throttledEndTime > now + seconds(kMostThrottleSeconds))
            info_.throttledEndTime = now + seconds(kMostThrottleSeconds);
    }

    // Written whole or not at all: a crash leaves the old file or the new one.
    void saveLocked() {
        // The caller must hold mutex_, because info_ is read here and two saves must not overlap.
        // A failed write is logged, and the run goes on with the state in memory.
        auto file = stateFile();
        if (file.empty()) return;
        KeptRemoteState state{docs_.active(), docs_.fetched(), info_, options_.source};
        if (std::string problem = writeWholeFile(file, keptRemoteStateText(state)); !problem.empty())
            Log::error(fmt::format("The remote configuration could not be kept in {}: {}", file.string(), problem));
    }

    std::shared_ptr<TaskQueues> queues_;
    LocalAppServicesOptions options_;
    ConfigDocuments docs_;
    // Guards info_, inFlight_ and waiting_. The documents have their own lock, which is taken
    // inside this one while saving, so nothing may take the two the other way round.
    mutable std::mutex mutex_;
    FetchInfo info_;
    bool inFlight_ = false;
    // The tasks that end with the request under way, the one that started it included.
    std::vector<TaskSource<void>> waiting_;
};

// --- push messaging

class LocalAppServices::Messaging final : public PushMessaging {
public:
    explicit Messaging(std::shared_ptr<TaskQueues> queues) : queues_(std::move(queues)) {}

    int addTokenReceived(TokenHandler handler) override {
        std::lock_guard lock(*mutex_);
        int id = next_++;
        tokens_->emplace_back(id, handler);
        // The device's token arrives for each new listener, as it would once registration is done.
        auto alive = alive_;
        // Posted instead of called here, because mutex_ is held and a handler that adds or removes
        // a listener would lock it again.
        queues_->postMain([this, alive, handler] {
            if (*alive) handler(*this, token_);
        });
        return id;
    }
    int addMessageReceived(MessageHandler handler) override {
        std::lock_guard lock(*mutex_);
        int id = next_++;
        messages_->emplace_back(id, std::move(handler));
        return id;
    }
    // Both kinds of handler draw their ids from one counter, so an id matches in one list at most
    // and searching both is harmless. An unknown id does nothing.
    void remove(int id) override {
        std::lock_guard lock(*mutex_);
        std::erase_if(*tokens_, [id](auto& h) { return h.first == id; });
        std::erase_if(*messages_, [id](auto& h) { return h.first == id; });
    }
    void deliver(PushMessage message) {
        auto alive = alive_;
        queues_->postMain([this, alive, message = std::move(message)] {
            if (!*alive) return;
            std::vector<std::pair<int, MessageHandler>> copy;
            {
                std::lock_guard lock(*mutex_);
                // Copied at delivery, so a listener added after deliver was called still gets the
                // message. The handlers run without the lock and may add or remove listeners; one
                // removed by an earlier handler in this round is still called once more.
                copy = *messages_;
            }
            for (auto& [id, h] : copy) h(*this, message);
        });
    }
    // Queued calls share ownership of the flag, so they can read it after this object is gone, and
    // they test it before they touch any member. It is a plain bool, so destruction belongs on the
    // thread that runs the main queue.
    ~Messaging() override { *alive_ = false; }

private:
    std::shared_ptr<TaskQueues> queues_;
    std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::pair<int, TokenHandler>>> tokens_ = std::make_shared<std::vector<std::pair<int, TokenHandler>>>();
    std::shared_ptr<std::vector<std::pair<int, MessageHandler>>> messages_ =
        std::make_shared<std::vector<std::pair<int, MessageHandler>>>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string token_ = "local-device-token";
    int next_ = 1;
};

// Keeps no events, only the switch, which starts off. The atomic lets one thread set it while
// another reads it.
class LocalAppServices::LocalAnalytics final : public Analytics {
public:
    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool collectionEnabled() const override { return enabled_; }

private:
    std::atomic<bool> enabled_{false};
};

// --- the client

LocalAppServices::LocalAppServices(std::shared_ptr<TaskQueues> queues, LocalAppServicesOptions options)
    : queues_(std::move(queues)),
      config_(std::make_shared<Config>(queues_, std::move(options))),
      messaging_(std::make_unique<Messaging>(queues_)),
      analytics_(std::make_unique<LocalAnalytics>()) {}

// Defined here, where the nested classes are complete, as a unique_ptr needs the whole type to
// delete its object.
LocalAppServices::~LocalAppServices() = default;

// The answer is fixed, so the task is handed back already completed.
Task<DependencyStatus> LocalAppServices::checkDependencies() {
    return TaskSource<DependencyStatus>::completed(queues_, DependencyStatus::Available);
}

Analytics& LocalAppServices::analytics() { return *analytics_; }
RemoteConfig& LocalAppServices::remoteConfig() { return *config_; }
PushMessaging& LocalAppServices::messaging() { return *messaging_; }
void LocalAppServices::deliverMessage(PushMessage message) { messaging_->deliver(std::move(message)); }
std::filesystem::path LocalAppServices::stateFile() const { return config_->stateFile(); }

}  // namespace sb

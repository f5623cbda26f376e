/*
 * Brings up the app-services client, listens for push messages and copies remote booleans into the
 * ad switches. Waking starts the fetch, whose continuation reads the switches; starting runs the
 * dependency checks and adds the handlers, and neither path waits for the other. Main-thread
 * continuations test a reference to the behaviour before using it, or do without the behaviour,
 * because its scene can end first. Without a client in the world, start-up and the fetch stop
 * early and the switches keep their values.
 */
#include "services/FirebaseInit.h"

#include <fmt/format.h>

namespace {
const char* kDependencyError = "Could not resolve all Firebase dependencies: {0}";

// The format string is a plain pointer, not a constant, so fmt cannot check it while compiling and
// needs fmt::runtime; a bad placeholder would throw when the line is built.
std::string dependencyErrorLine(sb::DependencyStatus s) { return fmt::format(fmt::runtime(kDependencyError), sb::dependencyStatusName(s)); }
}  // namespace

// Row order matters: a reading stops at the first key that is not a boolean, and the rows above it
// have been applied by then. Each row points to an accessor, not to a bool, so the switch is found
// in whatever world is passed to value.
const std::vector<FirebaseInit::RemoteSwitch>& FirebaseInit::remoteSwitches() {
    static const std::vector<RemoteSwitch> table = {
        {&FirebaseInit::adShow_openApp, "adShow_openApp", "appOpenAd"},
        {&FirebaseInit::adShow_backToMM, "adShow_backToMM", "backToMM"},
        {&FirebaseInit::adShow_banner, "adShow_banner", "bannerAdShow"},
        {&FirebaseInit::adShow_exit, "adShow_exit", "exitAdShow"},
        {&FirebaseInit::adShow_pause, "adShow_pause", "gamePauseAd"},
        {&FirebaseInit::adShow_levelComplete, "adShow_levelComplete", "levelCompleteAd"},
        {&FirebaseInit::adShow_levelFail, "adShow_levelFail", "levelFailAd"},
        {&FirebaseInit::adShow_levelSelection, "adShow_levelSelection", "levelSelectionAd"},
        {&FirebaseInit::adShow_loadingScreen, "adShow_loadingScreen", "loadingScreenAd"},
        {&FirebaseInit::adShow_mrecBanner, "adShow_mrecBanner", "mrecBannerAdShow"},
        {&FirebaseInit::adShow_vehicleSelection, "adShow_vehicleSelection", "vehicleSelectionAd"},
        {&FirebaseInit::adShow_rewardedVideo, "adShow_rewardedVideo", "rewardedVideo"},
    };
    return table;
}

// The text given completes the log line after "skipped", so it should be a noun phrase. Callers
// must test the result for null.
sb::AppServices* FirebaseInit::services(const char* skipped) {
    auto* s = world().service<sb::AppServices>();
    if (!s) sb::Log::info(fmt::format("No app-services client in this run; skipped {}", skipped));
    return s;
}

void FirebaseInit::onWake() { FetchDataAsync(); }

void FirebaseInit::onStart() {
    sb::AppServices* s = services("the client's start-up");
    if (!s) return;

    InitializeFirebaseComponents();

    // The callbacks hold this reference, not the raw pointer, and ask it again each time, since
    // the behaviour can be destroyed before they run.
    sb::Ref<FirebaseInit> self(this);
    s->checkDependencies().continueWith(sb::ContinueOn::MainThread, [self](const sb::Task<sb::DependencyStatus>& task) {
        FirebaseInit* me = self.get();
        if (!me) return;
        // The result is read only from a completed task; otherwise the status falls back to
        // UnavailableOther, which takes the error branch.
        sb::DependencyStatus status = task.isCompleted() ? task.result() : sb::DependencyStatus::UnavailableOther;
        me->dependencyStatus = status;
        if (status == sb::DependencyStatus::Available)
            me->InitializeFirebase();
        else
            sb::Log::error("Could not resolve all Firebase dependencies: " + std::string(sb::dependencyStatusName(status)));
    });

    sb::PushMessaging& push = s->messaging();
    // The ids are removed through the client that gave them, so it is remembered along with them,
    // weakly: the behaviour does not keep it alive.
    pushSource_ = s->weak_from_this();
    pushHandlers_.push_back(push.addTokenReceived([self](sb::PushMessaging& sender, const std::string& token) {
        if (FirebaseInit* me = self.get()) me->OnTokenReceived(sender, token);
    }));
    pushHandlers_.push_back(push.addMessageReceived([self](sb::PushMessaging& sender, const sb::PushMessage& e) {
        if (FirebaseInit* me = self.get()) me->OnMessageReceived(sender, e);
    }));
}

// If the client has already gone, only the ids are cleared. When start-up found no client, both
// fields are empty and this does nothing.
void FirebaseInit::onDestroy() {
    // A handler left behind would outlive this behaviour on the client's events.
    if (auto source = pushSource_.lock())
        for (int id : pushHandlers_) source->messaging().remove(id);
    pushHandlers_.clear();
}

void FirebaseInit::InitializeFirebaseComponents() {
    sb::AppServices* s = world().service<sb::AppServices>();
    if (!s) return;
    // The worker keeps the client alive and touches nothing but the application slot and the
    // analytics switch.
    std::shared_ptr<sb::AppServices> client = s->shared_from_this();
    // Sharing the slot, not the behaviour, lets the worker store the application after this object
    // is gone.
    std::shared_ptr<AppSlot> slot = app;
    s->checkDependencies().continueWith(sb::ContinueOn::WorkerThread, [client, slot](const sb::Task<sb::DependencyStatus>& task) {
        sb::DependencyStatus status = task.isCompleted() ? task.result() : sb::DependencyStatus::UnavailableOther;
        if (status == sb::DependencyStatus::Available) {
            slot->set(client->defaultApp());
            client->analytics().setCollectionEnabled(true);
        } else {
            sb::Log::error(dependencyErrorLine(status));
        }
    });
}

void FirebaseInit::InitializeFirebase() {
    sb::AppServices* s = world().service<sb::AppServices>();
    if (!s) return;
    std::map<std::string, sb::RemoteDefault> defaults = {
        {"config_test_string", std::string("default local string")},
        {"config_test_int", std::int32_t{1}},
        {"config_test_float", 1.0},
        {"config_test_bool", true},
    };
    sb::Ref<FirebaseInit> self(this);
    s->remoteConfig().setDefaults(defaults).continueWith(sb::ContinueOn::MainThread, [self](const sb::Task<void>&) {
        sb::Log::info("RemoteConfig configured and ready!");
        if (FirebaseInit* me = self.get()) me->isFirebaseInitialized = true;
    });
}

void FirebaseInit::OnTokenReceived(sb::PushMessaging&, const std::string&) { sb::Log::info("Received a new registration token"); }

void FirebaseInit::OnMessageReceived(sb::PushMessaging&, const sb::PushMessage& e) {
    sb::Log::info("Received a new message from: " + e.from);
}

// The returned task is the continuation's, so it covers FetchComplete as well as the fetch.
// Without a client it is a default-made task. The continuation captures nothing, so it can outlive
// the behaviour.
sb::Task<void> FirebaseInit::FetchDataAsync() {
    sb::Log::info("Fetching data...");
    sb::AppServices* s = services("the remote configuration fetch");
    if (!s) return {};
    return s->remoteConfig().fetch(0).continueWith(sb::ContinueOn::MainThread, [](const sb::Task<void>& t) { FetchComplete(t); });
}

// The task's outcome is only logged. What follows goes by the client's own fetch record, and the
// switches are read after success and failure alike, as long as a world and a client exist. Both
// are looked up afresh, since the world may have ended while the fetch ran.
void FirebaseInit::FetchComplete(const sb::Task<void>& fetchTask) {
    if (fetchTask.isCanceled())
        sb::Log::info("Fetch canceled.");
    else if (fetchTask.isFaulted())
        sb::Log::info("Fetch encountered an error.");
    else if (fetchTask.isCompleted())
        sb::Log::info("Fetch completed successfully!");

    sb::World* world = sb::World::currentOrNull();
    sb::AppServices* s = world ? world->service<sb::AppServices>() : nullptr;
    if (!s) return;
    sb::RemoteConfig& config = s->remoteConfig();
    sb::FetchInfo info = config.info();
    switch (info.lastFetchStatus) {
        case sb::FetchStatus::Pending:
            sb::Log::info("Latest Fetch call still pending.");
            break;
        case sb::FetchStatus::Failure:
            if (info.lastFetchFailureReason == sb::FetchFailureReason::Throttled)
                sb::Log::info("Fetch throttled until " + sb::dateTimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == sb::FetchFailureReason::Error)
                sb::Log::info("Fetch failed for unknown reason");
            break;
        case sb::FetchStatus::Success: {
            sb::SystemTime fetchTime = info.fetchTime;
            config.activate().continueWith(sb::ContinueOn::MainThread, [fetchTime](const sb::Task<bool>&) {
                sb::Log::info(fmt::format("Remote data loaded and ready (last fetch time {}).", sb::dateTimeText(fetchTime)));
            });
            break;
        }
    }
    SetAllValues();
}

void FirebaseInit::SetAllValues() {
    sb::World* world = sb::World::currentOrNull();
    sb::AppServices* s = world ? world->service<sb::AppServices>() : nullptr;
    if (s) readSwitches(s->remoteConfig(), *world);
}

// A bad value leaves the switches partly updated. If "bannerAdShow", the third of twelve keys, is
// not a boolean, adShow_openApp and adShow_backToMM have their new values, while adShow_banner and
// the nine after it keep their old ones.
void FirebaseInit::readSwitches(const sb::RemoteConfig& config, sb::World& world) {
    for (const RemoteSwitch& row : remoteSwitches()) {
        sb::BooleanReading reading = config.booleanValue(row.key);
        if (!reading.isBoolean()) {
            sb::Log::error(
                fmt::format("Remote key \"{}\" holds \"{}\", which is not a boolean; {} and the switches after it "
                            "keep their values",
                            row.key, reading.text, row.name));
            return;
        }
        row.value(world) = *reading.value;
    }
}

void FirebaseInit::Fetching() { FetchDataAsync(); }

// This only logs and sets no switch. It stops at the first key that does not read as a boolean, so
// later rows are left out.
void FirebaseInit::DisplayData() {
    sb::AppServices* s = services("showing the remote data");
    if (!s) return;
    sb::Log::info("Current Data:");
    static constexpr std::pair<const char*, const char*> rows[] = {
        {"Open_App_bool: ", "openAppAdShow"}, {"Level_Fail_bool: ", "failLevelAd"}, {"Level_Complete_bool: ", "completeLevelAd"},
        {"Pause_bool: ", "pauseAdShow"},      {"Banner_Show_bool: ", "bannerShow"},
    };
    for (auto [label, key] : rows) {
        sb::BooleanReading r = s->remoteConfig().booleanValue(key);
        if (!r.isBoolean()) {
            sb::Log::error(fmt::format("Remote key \"{}\" holds \"{}\", which is not a boolean", key, r.text));
            return;
        }
        sb::Log::info(std::string(label) + (*r.value ? "True" : "False"));
    }
}

void FirebaseInit::DisplayAllKeys() {
    sb::AppServices* s = services("listing the remote keys");
    if (!s) return;
    sb::Log::info("Current Keys:");
    for (auto& k : s->remoteConfig().keys()) sb::Log::info("    " + k);
    sb::Log::info("GetKeysByPrefix(\"config_test_s\"):");
    // Of the four defaults installed by InitializeFirebase, this prefix matches only
    // config_test_string.
    for (auto& k : s->remoteConfig().keysByPrefix("config_test_s")) sb::Log::info("    " + k);
}

// The switches are registered through their accessors, and adShow_modeSelection joins the twelve
// that the remote table covers. A new switch needs an entry here to be described and a row there
// to be set remotely.
void FirebaseInit::describe(sb::Describe<FirebaseInit>& d) {
    d.staticField("adShow_openApp", &FirebaseInit::adShow_openApp)
        .staticField("adShow_backToMM", &FirebaseInit::adShow_backToMM)
        .staticField("adShow_banner", &FirebaseInit::adShow_banner)
        .staticField("adShow_exit", &FirebaseInit::adShow_exit)
        .staticField("adShow_pause", &FirebaseInit::adShow_pause)
        .staticField("adShow_levelComplete", &FirebaseInit::adShow_levelComplete)
        .staticField("adShow_levelFail", &FirebaseInit::adShow_levelFail)
        .staticField("adShow_levelSelection", &FirebaseInit::adShow_levelSelection)
        .staticField("adShow_loadingScreen", &FirebaseInit::adShow_loadingScreen)
        .staticField("adShow_modeSelection", &FirebaseInit::adShow_modeSelection)
        .staticField("adShow_mrecBanner", &FirebaseInit::adShow_mrecBanner)
        .staticField("adShow_vehicleSelection", &FirebaseInit::adShow_vehicleSelection)
        .staticField("adShow_rewardedVideo", &FirebaseInit::adShow_rewardedVideo);
    d.op("Fetching", &FirebaseInit::Fetching)
        .op("DisplayData", &FirebaseInit::DisplayData)
        .op("DisplayAllKeys", &FirebaseInit::DisplayAllKeys);
}

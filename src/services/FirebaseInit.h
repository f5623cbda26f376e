#pragma once
// Start-up of the app-services client and the ad placement switches it sets from the
// remote configuration. The switches are process-wide: all on until the first reading,
// and no scene load resets them.
//
// Wake: a fetch (cache age zero) whose end reads the switches on the main thread.
// Start: two dependency checks (the first continues on a worker thread and only keeps the
// default application and enables analytics; the second continues on the main thread and
// installs the defaults), then the push-messaging handlers.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/appservices/app_services.h"
#include "platform/core/engine.h"
#include "shared/GameSession.h"

class FirebaseInit : public sb::Behaviour {
    SB_COMPONENT(FirebaseInit)
public:
    // The ad switches, which the game session keeps across scene loads (shared/GameSession.h):
    // of the world given, else of the world running now.
    static bool& adShow_openApp(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_openApp; }
    static bool& adShow_backToMM(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_backToMM; }
    static bool& adShow_banner(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_banner; }
    static bool& adShow_exit(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_exit; }
    static bool& adShow_pause(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_pause; }
    static bool& adShow_levelComplete(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_levelComplete; }
    static bool& adShow_levelFail(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_levelFail; }
    static bool& adShow_levelSelection(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_levelSelection; }
    static bool& adShow_loadingScreen(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_loadingScreen; }
    static bool& adShow_modeSelection(sb::World& w = sb::World::current()) {
        return game::GameSession::of(w).adShow_modeSelection;
    }  // nothing sets it
    static bool& adShow_mrecBanner(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_mrecBanner; }
    static bool& adShow_vehicleSelection(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_vehicleSelection; }
    static bool& adShow_rewardedVideo(sb::World& w = sb::World::current()) { return game::GameSession::of(w).adShow_rewardedVideo; }

    // The remotely set switches with their keys, in the order a reading goes through them.
    struct RemoteSwitch {
        bool& (*switchOf)(sb::World&);
        const char* name;
        const char* key;
        bool& value(sb::World& w = sb::World::current()) const { return switchOf(w); }
    };
    static const std::vector<RemoteSwitch>& remoteSwitches();
    // The reading of the switches from `config` as it holds them now (SetAllValues' reading):
    // the game's start-up takes one before its first scene, so that a run that starts at a
    // ride follows the configuration as one through the splash and the menu does.
    static void readSwitches(const sb::RemoteConfig& config, sb::World& world = sb::World::current());

    // The default application, set by the first dependency check from its worker thread.
    class AppSlot {
    public:
        void set(sb::AppHandle h) {
            std::lock_guard l(m_);
            h_ = std::move(h);
        }
        sb::AppHandle get() const {
            std::lock_guard l(m_);
            return h_;
        }

    private:
        mutable std::mutex m_;
        sb::AppHandle h_;
    };
    std::shared_ptr<AppSlot> app = std::make_shared<AppSlot>();
    sb::DependencyStatus dependencyStatus = sb::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;

    void onWake() override;
    void onStart() override;
    void onDestroy() override;

    sb::Task<void> FetchDataAsync();
    void OnTokenReceived(sb::PushMessaging& sender, const std::string& token);
    void OnMessageReceived(sb::PushMessaging& sender, const sb::PushMessage& e);

    // For buttons: nothing in the game calls them.
    void Fetching();
    void DisplayData();
    void DisplayAllKeys();

    static void describe(sb::Describe<FirebaseInit>& d);

private:
    void InitializeFirebaseComponents();
    void InitializeFirebase();
    // The reading touches only the switches and the client, so it also runs when the fetch ends
    // after this behaviour has gone with its scene.
    static void FetchComplete(const sb::Task<void>& fetchTask);
    static void SetAllValues();
    sb::AppServices* services(const char* skipped);

    std::vector<int> pushHandlers_;
    std::weak_ptr<sb::AppServices> pushSource_;
};

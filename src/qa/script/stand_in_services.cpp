/*
 * Lets a script steer and inspect scripted replacements for the ad, remote configuration, review
 * and toast services. The constructor installs them in the world and keeps shared pointers, so
 * later calls change the state of those same objects. The setters prepare what the game will meet
 * next and return an empty string, or a message for a word they do not know; the counters and the
 * last toast then report what the game did.
 */
#include "qa/script/stand_in_services.h"

#include "platform/appservices/service_setup.h"

namespace app::script {

// Installing has to come first, because it creates the objects that the defaults below are written
// to.
StandInServices::StandInServices(sb::World& world) {
    sb::ScriptedServices s = sb::installScriptedServices(world);
    // A script's run has no settings until it names a file: its links and ad units read unset.
    world.provide<sb::AppSettings>(std::make_shared<sb::AppSettings>());
    mediation_ = s.mediation;
    network_ = s.network;
    appServices_ = s.appServices;
    review_ = s.review;
    toast_ = s.toast;
    mediation_->interstitialReady = false;
    mediation_->rewardedVideoReady = false;
    mediation_->videoEnd = sb::ScriptedAdMediation::VideoEnd::Watched;
    mediation_->servingNetwork = "TestNetwork";
    network_->bannerLoadEnd = sb::ScriptedAdNetwork::LoadEnd::Loads;
    network_->appOpenLoaded = false;
}

StandInServices::~StandInServices() = default;

// Changes the outcome that the next matching request will meet; nothing is shown or loaded here.
// Only the kind is checked: a state other than the one named in each branch counts as its
// opposite, so "rewarded" with "soon" means not ready. The network is used by "rewarded-result"
// alone.
std::string StandInServices::ads(const std::string& kind, const std::string& state, const std::string& network) {
    if (kind == "interstitial")
        mediation_->interstitialReady = state == "ready";
    else if (kind == "rewarded")
        mediation_->rewardedVideoReady = state == "ready";
    else if (kind == "appopen")
        network_->appOpenLoaded = state == "ready";
    else if (kind == "mrec-load")
        network_->bannerLoadEnd = state == "succeed" ? sb::ScriptedAdNetwork::LoadEnd::Loads : sb::ScriptedAdNetwork::LoadEnd::Fails;
    else if (kind == "rewarded-result") {
        mediation_->videoEnd =
            state == "completed" ? sb::ScriptedAdMediation::VideoEnd::Watched : sb::ScriptedAdMediation::VideoEnd::ClosedEarly;
        mediation_->servingNetwork = network;
    } else {
        return "unknown ad kind " + kind;
    }
    return {};
}

// Writes to the server's side of the configuration, replacing an earlier value of the same key.
std::string StandInServices::remoteValue(const std::string& key, const std::string& value) {
    appServices_->server[key] = value;
    return {};
}

std::string StandInServices::remoteClear() {
    appServices_->server.clear();
    return {};
}

// Two things describe a fetch: how the call ends (fetchEnd) and what the info reports afterwards.
// "failure" is therefore a call that completes with a failed status, whereas "faulted" is a call
// that itself breaks off.
std::string StandInServices::remoteFetch(const std::string& outcome) {
    using End = sb::ScriptedAppServices::FetchEnd;
    sb::FetchInfo& info = appServices_->infoAfterFetch;
    // Clears the reason left by an earlier "failure" or "throttled", which would otherwise still
    // show after a "success".
    info.lastFetchFailureReason = sb::FetchFailureReason::None;
    if (outcome == "success") {
        appServices_->fetchEnd = End::Completed;
        info.lastFetchStatus = sb::FetchStatus::Success;
    } else if (outcome == "failure" || outcome == "throttled") {
        appServices_->fetchEnd = End::Completed;
        info.lastFetchStatus = sb::FetchStatus::Failure;
        info.lastFetchFailureReason = outcome == "throttled" ? sb::FetchFailureReason::Throttled : sb::FetchFailureReason::Error;
        // The hour counts from this call and not from the moment the game fetches.
        if (outcome == "throttled") info.throttledEndTime = std::chrono::system_clock::now() + std::chrono::hours(1);
    } else if (outcome == "pending") {
        appServices_->fetchEnd = End::Completed;
        info.lastFetchStatus = sb::FetchStatus::Pending;
    } else if (outcome == "canceled") {
        // This and "faulted" set just the way the call ends; lastFetchStatus keeps its earlier
        // value.
        appServices_->fetchEnd = End::Canceled;
    } else if (outcome == "faulted") {
        appServices_->fetchEnd = End::Faulted;
    } else {
        return "unknown fetch outcome " + outcome;
    }
    return {};
}

std::string StandInServices::remoteDependencies(bool available) {
    appServices_->dependencies = available ? sb::DependencyStatus::Available : sb::DependencyStatus::UnavailableMissing;
    return {};
}

std::string StandInServices::review(bool ok) {
    review_->flowError = ok ? sb::ReviewErrorCode::NoError : sb::ReviewErrorCode::Internal;
    return {};
}

// Names are matched exactly, and nullopt means an unknown name, which keeps it apart from a
// counter that stands at 0. Yes-or-no questions answer 1 or 0.
std::optional<int> StandInServices::adsCounter(const std::string& name) const {
    if (name == "interstitials-shown") return mediation_->interstitialsShown;
    if (name == "rewarded-shown") return mediation_->rewardedVideosShown;
    if (name == "banners-shown") return static_cast<int>(mediation_->bannersShown.size());
    if (name == "banner-visible") return mediation_->bannersShown.empty() ? 0 : 1;
    if (name == "appopen-shown") return network_->appOpenShows;
    if (name == "reviews-requested") return review_->calls.count("requestReviewFlow");
    int loads = 0;
    bool visible = false;
    // Loads add up over all the views, destroyed ones included: two views with 2 and 1 loads give
    // 3. Visibility leaves destroyed views out, as their visible flag can still be set.
    for (auto& v : network_->views) {
        loads += v->loads;
        visible = visible || (v->visible && !v->destroyed);
    }
    if (name == "mrec-loads") return loads;
    if (name == "mrec-visible") return visible ? 1 : 0;
    return std::nullopt;
}

std::optional<ShownToast> StandInServices::lastToast() const {
    // Asked first so that nullopt means no toast at all, as distinct from a toast with an empty
    // text.
    if (!toast_->anyShown()) return std::nullopt;
    return ShownToast{toast_->lastText(), toast_->lastDuration()};
}

}  // namespace app::script

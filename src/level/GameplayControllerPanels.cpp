// The panel buttons of a level: pause and resume, restart, home, continue, rating, more games.
// Every way out of a pause puts the time scale back to 1 before anything else.

#include <fmt/format.h>

#include "level/GameplayController.h"
#include "platform/ads/ad_mediation.h"
#include "platform/appservices/app_settings.h"
#include "services/AdsBlackImage.h"
#include "services/FirebaseInit.h"
#include "services/SideBannerAds.h"
#include "shared/PrefsHandler.h"
#include "shared/SceneLists.h"

using game::show;

namespace {

void hideMediumRectangle() { SideBannerAds::HideOnInstance(); }

void openLink(sb::World& world, const std::string& link, const char* what) {
    if (link.empty())
        sb::Log::info(fmt::format("GameplayController: no {} link in the settings; nothing opened", what));
    else
        world.links().open(link);
}

}  // namespace

void GameplayController::PauseBtn() {
    // A second press while still paused keeps what the first one saved; a bike that something
    // else released since (the settings panel's save) is frozen and recorded afresh.
    if (sb::SceneObject* bike = currentBike()) {
        if (auto* body = bike->findComponent<sb::PhysicsBody>()) {
            const bool stillFrozen = pausedRide_ && pausedRide_->body.get() == body && body->isKinematic();
            if (!stillFrozen) pausedRide_ = PausedRide{body, body->isKinematic(), body->velocity(), body->angularVelocity()};
            body->setKinematic(true);
        }
    }
    show(pausePnl, true);
    AdsBlackImage::ShowAdsOnInstance(true, FirebaseInit::adShow_pause());
    world().setTimeScale(0);
}

void GameplayController::ResumeBtn() {
    world().setTimeScale(1);
    show(pausePnl, false);
    hideMediumRectangle();
    // The ride goes on where it stood, at the speed it had.
    if (pausedRide_) {
        if (sb::PhysicsBody* body = pausedRide_->body.get(); body && !pausedRide_->wasKinematic) {
            body->setKinematic(false);
            body->setVelocity(pausedRide_->velocity);
            body->setAngularVelocity(pausedRide_->spin);
        }
        pausedRide_.reset();
    }
}

void GameplayController::RestartBtn() {
    world().setTimeScale(1);
    hideMediumRectangle();
    world().scenes().load("GamePlay");
}

void GameplayController::RestartAtOnce() {
    restartAtOnce() = true;
    RestartBtn();
}

void GameplayController::HomeBtn() {
    world().setTimeScale(1);
    hideMediumRectangle();
    if (FirebaseInit::adShow_backToMM()) {
        if (auto* ads = world().service<sb::AdMediation>())
            ads->showInterstitial();
        else
            sb::Log::info("No ad mediation package in this run; skipped the interstitial");
    }
    world().scenes().load("MainMenu");
}

void GameplayController::LevelCompleteContinue() {
    world().setTimeScale(1);
    hideMediumRectangle();
    auto& prefs = world().prefs();
    prefs.setInt("carselect", 1);
    const int level = levelIndex();
    if (level <= 18) PrefsHandler::setSelectedLevel(level + 1);
    fromGamePlay() = true;
    prefs.setString("LevelPlayWithVideo", "false");
    world().scenes().load("MainMenu");
}

void GameplayController::RateNow() {
    show(rateus, false);
    world().prefs().setInt("rateus", 1);
    openLink(world(), sb::settingsOf(world()).storePageLink, "store page");
}

void GameplayController::NotNow() { show(rateus, false); }

void GameplayController::MoreGame() { openLink(world(), sb::settingsOf(world()).developerPageLink, "developer page"); }

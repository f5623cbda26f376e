// The end of a level: progress, the finish dance, the win and loss panels and their coins,
// and the rewarded-video bonuses of the win panel.

#include <fmt/format.h>

#include "level/GameplayController.h"
#include "level/RiddenBike.h"
#include "level/RideRecorder.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ui/toast.h"
#include "services/AdsBlackImage.h"
#include "services/FirebaseInit.h"
#include "services/InAppReviewHandling.h"
#include "services/RewardedVideo.h"
#include "shared/AudioManagerGP.h"
#include "shared/Coins.h"
#include "shared/PrefsHandler.h"
#include "shared/SceneLists.h"

using game::entry;
using game::show;

namespace {

// Bounds the unlocked count, and makes index 19 the last level, whose win also opens
// gameCompletePanel.
constexpr int kLevelCount = 20;

// A reward list's entry for the level, or 0 (named in the log) when the scene left it out.
int rewardOf(const std::vector<int>& list, int level, const char* listName) {
    // Level indices start at 0, so a list of 5 entries answers for 0 to 4. A short list costs the
    // player those coins but never stops the result panel.
    if (level < 0 || level >= static_cast<int>(list.size())) {
        sb::Log::error(fmt::format("{} has no entry {} (it holds {}); no coins from it", listName, level, list.size()));
        return 0;
    }
    return list[static_cast<std::size_t>(level)];
}

// Callers test the result before touching a sound, so a scene without the registry loses the
// sounds and still gets its panel and coins.
AudioManagerGP* sounds() {
    AudioManagerGP* registry = AudioManagerGP::Instance();
    if (!registry) sb::Log::info("GameplayController: no sound registry in this scene, result sounds skipped");
    return registry;
}

void play(const sb::Ref<sb::SoundSource>& source) {
    if (source) source->play();
}
void stop(const sb::Ref<sb::SoundSource>& source) {
    if (source) source->stop();
}

void setText(const sb::Ref<sb::Text>& text, int value) {
    if (text) text->setText(std::to_string(value));
}

}  // namespace

void GameplayController::GameWinFunction() {
    RideRecorder::tellEnd(true);
    auto& prefs = world().prefs();
    if (prefs.getString("LevelPlayWithVideo", "") == "true") {
        // One play bought with a video: it opens nothing.
        prefs.setString("LevelPlayWithVideo", "false");
    } else {
        const int unlocked = PrefsHandler::UnlockedLevel();
        int next = unlocked;
        if (next < kLevelCount && next <= levelIndex() + 1) next += 1;
        if (next >= kLevelCount) next = kLevelCount;
        if (next != unlocked) PrefsHandler::setUnlockedLevel(next);
    }
    show(startController, false);
    gameEnd() = true;
    game::endPlayerControl(currentBike());
    schedule("EndDance", 0.9);
    schedule("WinPanelTrue", 5);
    sb::Log::info("One Time");
}

void GameplayController::EndDance() {
    show(splashImg, true);
    show(currentBike(), false);
    show(entry(StartController, 3, "StartController"), false);
    show(endCameraDance, true);
    show(playerdance2, true);
    if (AudioManagerGP* s = sounds()) play(s->levelComplete);
    // Even level indices get two more dancers; odd ones have playerdance2 alone.
    if (levelIndex() % 2 == 0) {
        show(playerdance, true);
        show(playerdance1, true);
    }
    if (fireWork) show(fireWork->child(0), true);
}

void GameplayController::WinPanelTrue() {
    const int l = levelIndex();
    show(GamewinPanel, true);
    if (AudioManagerGP* s = sounds()) stop(s->alertAlarm);

    // One ask for a rating a win, none once the player chose RATE NOW: after a win on an even
    // level the store's own review card (which the store may well not show), after the others
    // the panel's own rating strip.
    const bool rated = world().prefs().getInt("rateus", 0) == 1;
    const bool askTheStore = !rated && l % 2 == 0;
    show(rateus, !rated && !askTheStore);
    if (askTheStore) {
        if (InAppReviewHandling* review = InAppReviewHandling::instance().get())
            review->RateUSINAPP();
        else
            sb::Log::info("GameplayController: no review handler in this scene, review request skipped");
    }

    const int levelReward = rewardOf(levelrewards, l, "levelrewards");
    const int net = levelReward + rewardOf(timerewards, l, "timerewards");
    setText(levelrwrd, levelReward);
    setText(netrwrd, net);
    setText(Txtthreex, 2 * net);
    sb::Log::info(std::to_string(game::payCoins(net)));
    threeXPaid_ = false;

    if (l == kLevelCount - 1) show(gameCompletePanel, true);
    AdsBlackImage::ShowAdsOnInstance(true, FirebaseInit::adShow_levelComplete());
}

void GameplayController::GameLooseFunction() {
    RideRecorder::tellEnd(false);
    schedule("WinLooseTrue", 1);
    show(startController, false);
    gameEnd() = true;
    // Lost by the clock or the last fall: the bike stands where it is, not ridden on behind the panel.
    game::endPlayerControl(currentBike());
}

void GameplayController::WinLooseTrue() {
    const int l = levelIndex();
    show(GameLoosePanel, true);
    if (AudioManagerGP* s = sounds()) {
        stop(s->gamePlaySound);
        stop(s->alertAlarm);
        play(s->levelFail);
    }
    const int levelReward = rewardOf(levelrewards, l, "levelrewards");
    const int lossReward = levelReward / 2 + rewardOf(timerewards, l, "timerewards") / 2;
    setText(levelrwrdF, levelReward / 2);
    setText(netrwrdF, lossReward);
    game::payCoins(lossReward);
    AdsBlackImage::ShowAdsOnInstance(true, FirebaseInit::adShow_levelFail());
}

// --- rewarded videos of the win panel ----------------------------------------------------

void GameplayController::Reward2x() { OfferRewardedVideo(*this, &GameplayController::CompleteMethod); }

// A video closed early is logged and pays nothing.
void GameplayController::CompleteMethod(bool completed, const std::string& advertiser) {
    LogRewardedClosed(completed, advertiser);
    if (completed) payDoubleReward();
}

void GameplayController::payDoubleReward() {
    // Only the level reward is doubled; the time reward stays out of this sum.
    const int doubled = 2 * rewardOf(levelrewards, levelIndex(), "levelrewards");
    setText(levelrwrd, doubled);
    game::payCoins(doubled);
    // The button goes dead after the payment, not at the press, so a video that was not finished
    // can be tried again.
    if (reward2xBtn) reward2xBtn->interactable = false;
}

// The win panel shows three times the net reward; the net reward is already paid, so a
// watched video adds the other two.
void GameplayController::ThreeXCoins() {
    if (threeXPaid_) return;
    OfferRewardedVideo(*this, RewardedVideoOffer{nullptr, [this] { payTripleReward(); }});
}

void GameplayController::payTripleReward() {
    // Tested again at payout, because a second offer may have been opened before the first one
    // paid.
    if (threeXPaid_) return;
    const int l = levelIndex();
    const int net = rewardOf(levelrewards, l, "levelrewards") + rewardOf(timerewards, l, "timerewards");
    game::payCoins(2 * net);
    threeXPaid_ = true;
}

// The win panel's close button: the level-complete ad flow, then on where the panel's CONTINUE
// goes. An interstitial stays over the game until the player closes it, so the level list
// waits under it; only the overlay in front of the ad is waited for here.
void GameplayController::closeBTn() {
    if (closing_) return;  // one ad flow however often it is pressed
    closing_ = true;
    AdsBlackImage::ShowAdsOnInstance(true, FirebaseInit::adShow_levelComplete());
    startRoutine(ContinueAfterTheAd());
}

sb::Routine GameplayController::ContinueAfterTheAd() {
    while (AdsBlackImage* overlay = AdsBlackImage::instance().get()) {
        if (!overlay->overlayRunning()) break;
        co_await sb::nextFrame();
    }
    LevelCompleteContinue();
}

/*
 * Runs the level list: enabling it opens the buttons the stored count allows, and a choice stores
 * the level index before the loading screen starts the gameplay scene. The gameplay scene finds
 * its level through that stored index, so it must be written first. A rewarded video takes the
 * same path in two halves, with the level stored in one callback and read back in the other.
 */
#include "frontend/LevelSelectionHandler.h"

#include <fmt/format.h>

#include "frontend/AudioManagerMM.h"
#include "frontend/SceneLoader.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ui/toast.h"
#include "services/FirebaseInit.h"
#include "services/RewardedVideo.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"

using game::setInteractable;
using game::show;

namespace {
constexpr int kLevelCount = 20;
constexpr int kGroupSize = 10;
}  // namespace

void LevelSelectionHandler::onEnable() { UpdateList(); }

void LevelSelectionHandler::UpdateList() {
    sb::PreferenceStore& prefs = world().prefs();
    const std::string& key = PrefsHandler::unlockedLevel;
    // Brings the stored count into range before it is used: 0 becomes 1 so the first level is
    // open, and 25 becomes 20.
    if (prefs.getInt(key) == 0) prefs.setInt(key, 1);
    if (prefs.getInt(key) > kLevelCount) prefs.setInt(key, kLevelCount);

    // With 11 or more levels open the list turns to the second group; with 10 or fewer the groups
    // and arrows stay as they are.
    if (prefs.getInt(key) > kGroupSize) {
        show(levelsGroup2, true);
        show(levelsGroup1, false);
        setInteractable(leftbtn, true);
        setInteractable(rightbtn, false);
    }
    // This loop only opens. Buttons past the count are not touched, so their locked look has to
    // come from the scene.
    for (int i = 0; i < prefs.getInt(key); ++i) {
        if (static_cast<std::size_t>(i) >= levelsArrayBtn.size()) {
            sb::Log::error(fmt::format("The level list holds {} level buttons but {} levels are open; the rest stay hidden",
                                       levelsArrayBtn.size(), prefs.getInt(key)));
            break;
        }
        OpenLevel(i);
    }
}

// Changes only the look of one button, not the stored count. The lock list may be shorter than the
// button list; a missing lock is skipped.
void LevelSelectionHandler::OpenLevel(int index) {
    auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= levelsArrayBtn.size()) return;
    setInteractable(levelsArrayBtn[i], true);
    if (i < levelsLockImages.size()) show(levelsLockImages[i], false);
}

// "SelectedLevel" indexes the gameplay scene's level list: only the index of a button stored here.
bool LevelSelectionHandler::IsLevelIndex(int levelNo) const {
    // Needs both limits: the index must be one of the 20 levels and must have a button, so a scene
    // with 12 buttons accepts 0 to 11.
    if (levelNo >= 0 && levelNo < kLevelCount && static_cast<std::size_t>(levelNo) < levelsArrayBtn.size()) return true;
    sb::Log::error(fmt::format("Level button bound to level index {}, which the level list does not hold; nothing started", levelNo));
    return false;
}

// The index is checked before anything else, so a wrongly bound button makes no click and leaves
// the stored selection alone.
void LevelSelectionHandler::SelectLevel(int levelNo) {
    if (!IsLevelIndex(levelNo)) return;
    AudioManagerMM::PlayClickSound();
    PrefsHandler::setSelectedLevel(levelNo);
    StartGameplayLoading();
}

void LevelSelectionHandler::StartGameplayLoading() {
    show(loadingScreen, true);
    SceneLoader* loader = loadingScene.get();
    if (!loader) {
        sb::Log::info("No loading screen in this scene; the level was stored but not started");
        return;
    }
    // The loader is given its scene before it is started.
    loader->sceneName = "GamePlay";
    loader->StartLoading();
}

void LevelSelectionHandler::Group1Levels() {
    show(levelsGroup1, true);
    show(levelsGroup2, false);
    setInteractable(leftbtn, false);
    setInteractable(rightbtn, true);
}

void LevelSelectionHandler::Group2Levels() {
    show(levelsGroup2, true);
    show(levelsGroup1, false);
    setInteractable(leftbtn, true);
    setInteractable(rightbtn, false);
}

void LevelSelectionHandler::LevelLockedDialog() { show(levelLockedDialog, true); }

void LevelSelectionHandler::LevelLockedDialogOKBtn() {
    AudioManagerMM::PlayClickSound();
    show(levelLockedDialog, false);
}

// The lambda checks and stores the level and answers false for an index the list does not hold.
// CompleteMethod is not told the level, so the stored selection is what carries it across the
// video.
void LevelSelectionHandler::SelectLevelWithWatchVideo(int levelNo) {
    OfferRewardedVideo(*this, &LevelSelectionHandler::CompleteMethod, [this, levelNo] {
        if (!IsLevelIndex(levelNo)) return false;
        AudioManagerMM::PlayClickSound();
        PrefsHandler::setSelectedLevel(levelNo);
        return true;
    });
}

// A video closed early is only logged. A finished one sets the preference to the text "true",
// opens the button of the stored level and starts loading; "UnlockedLevel" is not raised here.
void LevelSelectionHandler::CompleteMethod(bool completed, const std::string& advertiser) {
    LogRewardedClosed(completed, advertiser);
    if (!completed) return;
    world().prefs().setString("LevelPlayWithVideo", "true");
    OpenLevel(PrefsHandler::SelectedLevel());
    StartGameplayLoading();
}

void LevelSelectionHandler::AdCardLink(std::string link) {
    AudioManagerMM::PlayClickSound();
    OpenLink(link);
}

void LevelSelectionHandler::Adavalue(std::string link) { OpenLink(link); }

// A link that cannot be opened is only logged; the player sees no message from here.
void LevelSelectionHandler::OpenLink(const std::string& link) {
    if (!world().links().open(link)) sb::Log::info("The link \"" + link + "\" was not opened");
}

void LevelSelectionHandler::describe(sb::Describe<LevelSelectionHandler>& d) {
    d.field("levelsArrayBtn", &LevelSelectionHandler::levelsArrayBtn)
        .field("levelsLockImages", &LevelSelectionHandler::levelsLockImages)
        .field("levelsGroup1", &LevelSelectionHandler::levelsGroup1)
        .field("levelsGroup2", &LevelSelectionHandler::levelsGroup2)
        .field("leftbtn", &LevelSelectionHandler::leftbtn)
        .field("rightbtn", &LevelSelectionHandler::rightbtn)
        .field("levelLockedDialog", &LevelSelectionHandler::levelLockedDialog)
        .field("loadingScreen", &LevelSelectionHandler::loadingScreen)
        .field("loadingScene", &LevelSelectionHandler::loadingScene);
    d.op("SelectLevel", &LevelSelectionHandler::SelectLevel)
        .op("Group1Levels", &LevelSelectionHandler::Group1Levels)
        .op("Group2Levels", &LevelSelectionHandler::Group2Levels)
        .op("LevelLockedDialog", &LevelSelectionHandler::LevelLockedDialog)
        .op("LevelLockedDialogOKBtn", &LevelSelectionHandler::LevelLockedDialogOKBtn)
        .op("SelectLevelWithWatchVideo", &LevelSelectionHandler::SelectLevelWithWatchVideo)
        .op("AdCardLink", &LevelSelectionHandler::AdCardLink)
        .op("Adavalue", &LevelSelectionHandler::Adavalue);
}

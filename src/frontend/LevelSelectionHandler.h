#pragma once
// The level list: 20 levels in two groups of ten, open while their index is below the stored
// count of open levels ("UnlockedLevel"), brought up to date each time the panel is shown.
// Choosing an open level stores it and starts the loading screen on the gameplay scene; a
// locked level can be played once after a rewarded video.

#include <string>
#include <vector>

#include "platform/core/engine.h"

class SceneLoader;

class LevelSelectionHandler : public sb::Behaviour {
    SB_COMPONENT(LevelSelectionHandler)
public:
    std::vector<sb::ObjectRef> levelsArrayBtn;    // level buttons by level index
    std::vector<sb::ObjectRef> levelsLockImages;  // their locks, same order
    sb::ObjectRef levelsGroup1;
    sb::ObjectRef levelsGroup2;
    sb::ObjectRef leftbtn;
    sb::ObjectRef rightbtn;
    sb::ObjectRef levelLockedDialog;
    sb::ObjectRef loadingScreen;
    sb::Ref<SceneLoader> loadingScene;

    void onEnable() override;

    void SelectLevel(int levelNo);
    void Group1Levels();
    void Group2Levels();
    void LevelLockedDialog();
    void LevelLockedDialogOKBtn();
    void SelectLevelWithWatchVideo(int levelNo);
    // The rewarded video's completion: whether it was watched to the end, and who served it.
    void CompleteMethod(bool completed, const std::string& advertiser);
    void AdCardLink(std::string link);
    void Adavalue(std::string link);

    static void describe(sb::Describe<LevelSelectionHandler>& d);

private:
    void UpdateList();
    bool IsLevelIndex(int levelNo) const;
    void OpenLevel(int index);
    void StartGameplayLoading();
    void OpenLink(const std::string& link);
};

#pragma once
// The result side of the rider-trigger flow. On wake it opens the selected course and bike,
// places the finish and, while the objective panel is up, holds the world still (time scale 0:
// its OK lets the ride begin); later it shows one of three result panels whose coin amounts count
// up on screen in two steps:
//
//   completed  "500", "250", 750   750 coins at the end of its routine   waits 1.5 s, 1.5 s
//   failed     "200", "100", "300" 300 coins at once                     waits 1.5 s, 1.5 s
//   time up    "200", "100", "300" 300 coins at once                     waits 1.2 s, 1.2 s
//
// A panel freezes the world (time scale 0.0001), runs its count at time scale 1 and leaves the
// world stopped (0) behind it until an in-race button restores the time scale or leaves; from
// the panel on, the bike takes no more input from the player (nor during the count at 1).
// The completion and failure panels also offer a rewarded video for a bonus, paid once per panel.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "shared/GameSession.h"

class LevelControlling : public sb::Behaviour {
    SB_COMPONENT(LevelControlling)
public:
    std::vector<sb::ObjectRef> levelsContainer;  // courses, by level index
    std::vector<sb::ObjectRef> finishPointsPos;  // finish poses, by level index
    sb::ObjectRef finishPointPosition;           // the finish, moved to the level's pose
    std::vector<sb::ObjectRef> playerContainer;  // the rider's bikes, by vehicle index
    int totalrew = 0;
    sb::Ref<sb::Text> levelTxt;
    int levelNo = 0;  // the level index, then the number shown (index + 1)

    static sb::Ref<LevelControlling>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<LevelControlling>(w); }

    static constexpr int kCompleteBase = 500, kCompleteBonus = 250;
    static constexpr int kFailBase = 200, kFailBonus = 100;
    static constexpr int kFinishVideoBonus = 2250, kFailVideoBonus = 900;
    static constexpr float kFrozenTimeScale = 0.0001f;

    // The live controller, found and registered when none is.
    static LevelControlling* Instance();

    void onWake() override;
    void onEnable() override;

    void LevelCompleted();
    void LevelFailed();
    void TimeUpPanel();
    // One of the three result panels has come up: the ride is over.
    bool resultShown() const { return resultShown_; }

    // Buttons of the completion and failure panels: a rewarded video for a bonus.
    void RewardedLevelComp();
    void RewardedLevelFail();
    // Rewarded-video completion handlers: log the closing line, and pay when watched to the end.
    void CompleteMethodFinish(bool completed, const std::string& advertiser);
    void CompleteMethodFail(bool completed, const std::string& advertiser);

    static void describe(sb::Describe<LevelControlling>& d);

private:
    sb::Routine CompletionCount();
    sb::Routine RatingPrompt();
    sb::Routine ResultCount(int bonusText, int totalText, double wait);
    // A result panel comes up: the ride is over, and the bike takes no more input.
    void endRide();
    void payFinishBonus();
    void payFailBonus();

    bool videoBonusPaid_ = false;  // once per result panel
    bool resultShown_ = false;
};

#pragma once
// Keeps the records of the ride in both level flows: the level flows tell it when the ride
// starts, passes a checkpoint and ends (won or lost); a ride still going when the scene goes
// (home, restart, quitting the game) ends as quit. At the end it counts the ride into the
// world's `game::RideRecords` and fills the win panel's time, medal and best-time texts.
//
// While riding it shows the split at each checkpoint (the time since the start, and the
// difference to the best run's time at the same checkpoint: green ahead, red behind), and
// counts flips: a full turn of the bike in the air, landed on its wheels (no fall within
// kLandingCheck), captioned like the stunt zones' captions.

#include <string>
#include <vector>

#include "level/RiddenBike.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "shared/GameSession.h"
#include "shared/RideRecords.h"

class RideRecorder : public sb::Behaviour {
    SB_COMPONENT(RideRecorder)
public:
    sb::ObjectRef splitPanel;  // shown for kSplitShown at each checkpoint
    sb::Ref<sb::Text> splitTime, splitDiff;
    sb::ObjectRef flipCaption;  // shown for kFlipShown after a flip
    sb::Ref<sb::Text> flipText;
    sb::Ref<sb::Text> finishTime, medalText, bestText;  // on the win panel
    std::vector<float> medalTimes;                      // silver, gold, platinum seconds, level by level

    static sb::Ref<RideRecorder>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<RideRecorder>(w); }

    static constexpr double kSplitShown = 3;
    static constexpr double kFlipShown = 2;
    static constexpr double kLandingCheck = 0.3;
    // A turn this short of whole still counts: the bike lands on a slope, not level.
    static constexpr double kFlipSlackDegrees = 60;

    // What the level flows tell the recorder of the scene (nothing when it has none).
    static void tellStart();
    static void tellCheckpoint();
    static void tellEnd(bool won);

    void onWake() override;
    void onStep() override;
    void onDestroy() override;

    void SplitOff();
    void FlipOff();

    bool riding() const { return startedAt_ >= 0 && !ended_; }
    double rideSeconds() const;
    int flips() const { return flips_; }
    const std::vector<double>& splits() const { return splits_; }

    static void describe(sb::Describe<RideRecorder>& d);

private:
    void start();
    void checkpoint();
    void end(game::RideEnd how);
    void watchAir();
    void showResult(const game::RideResult& ride, const game::RecordChange& change);
    int fallsSoFar() const;

    int level_ = 0, bike_ = 0;
    double startedAt_ = -1;
    double endedAfter_ = 0;
    bool ended_ = false;
    std::vector<double> splits_;
    std::vector<double> bestSplits_;
    int flips_ = 0;
    int fallsSeen_ = 0;  // the flow's count as last seen: it may be gone before a quit is kept

    game::RiddenBike rider_;
    bool inAir_ = false;
    double airTurn_ = 0, lastPitch_ = 0;
    int fallsAtTakeOff_ = 0;
    int pendingFlips_ = 0;
    double landedAt_ = 0;
};

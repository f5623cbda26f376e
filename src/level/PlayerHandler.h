#pragma once
// The rider's side of the rider-trigger flow, on the bike that carries the physics body: it
// reacts to the "finish", "checkpoint" and "fail" volumes the bike enters, keeps the respawn
// pose (the start, then each checkpoint passed) and gives the rider three chances.
//
// Chances: 3 -> 2 (third star hidden) -> 1 (second star hidden) -> 0 (level failed, the rider
// stays where it fell). Each respawn freezes the body for 0.7 s; overlapping respawns each
// release it when their own 0.7 s end. Once the ride is over (finish entered, last chance
// spent, or a result panel up) the bike takes no more input from the player, and no volume and
// no reset press changes anything: a bike lying in a fail volume neither fails the level again
// nor pays twice.

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "shared/GameSession.h"

class PlayerHandler : public sb::Behaviour {
    SB_COMPONENT(PlayerHandler)
public:
    sb::ObjectRef confettiParticles;
    sb::Ref<sb::Image> checkPointImg;
    sb::ObjectRef startPos;         // tagged "startPos", found on start
    sb::ObjectRef resetPos;         // tagged "resetPos", found on start: holds the respawn pose
    sb::ObjectRef vehicelAudioOff;  // named "All Audio Sources": off silences the bike
    int remainingChance = 3;

    static sb::Ref<PlayerHandler>& instance(sb::World& w = sb::World::current()) { return game::soleInstanceSlot<PlayerHandler>(w); }

    static constexpr double kFinishHandOver = 1.6;
    static constexpr double kCheckPointImageTime = 1.2;
    static constexpr double kRespawnFreeze = 0.7;

    // The live rider handler, found and registered when none is.
    static PlayerHandler* Instance();

    void onWake() override;
    void onStart() override;
    void onTriggerEntry(const sb::TriggerEntry& entry) override;

    // Spends one chance: the last one fails the level, the others put the rider back.
    void ResetPos();

    static void describe(sb::Describe<PlayerHandler>& d);

private:
    sb::Routine FinishHandOver();
    sb::Routine FlashCheckPointImage();
    sb::Routine FreezeAfterRespawn();
    void setBikeSound(bool on);
    bool rideOver() const;

    bool finishEntered_ = false;
};

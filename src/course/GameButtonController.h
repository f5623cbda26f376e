#pragma once
// The gameplay scene's on-screen buttons other than steering: boost, pause, resume, restart,
// home, next level, the objective panel's OK, the in-race sound and music switches, the rate
// prompt's answers, the garage shortcut and the reset-position button. The boost also acts
// every frame while `pressed` is held, as long as the bike takes the player's input.
//
// The sound and music switches change playback only, never the saved settings: every ride
// starts with both on.

#include "platform/core/engine.h"

class GameButtonController : public sb::Behaviour {
    SB_COMPONENT(GameButtonController)
public:
    int pressCountingSound = 0;  // 0 sound on, 1 sound off
    int pressCountingMusic = 0;  // 0 music on, 1 music off
    sb::ObjectRef rickshaw;      // the bike tagged "Player", found on start
    bool pressed = false;        // the boost acts while true

    static constexpr float kBoostAcceleration = 500;  // units/s^2 along the bike's forward axis

    void onStart() override;
    void onStep() override;

    void NosBtnClicked();
    void PauseBtnPressed();
    void ResumeBtnPressed();
    void RestartBtnPressed();
    // The restart key: the level again at once, past the objective panel (its OK is pressed
    // on the new ride's first frame).
    void RestartAtOnce();
    void HomeBtnPressed();
    void NextBtnPressed();
    void OKBtnOPPressed();
    void SoundOnOff();
    void MusicOnOff();
    void Later();
    void RateNow();
    void GarageBtnClicked();
    void ResetPosBtnClick();

    static void describe(sb::Describe<GameButtonController>& d);

private:
    void click();
    void setBikeSound(bool on);

    bool okAtOnce_ = false;  // this ride came from a restart at once
};

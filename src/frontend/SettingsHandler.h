#pragma once
// The gameplay scene's settings panel: one toggle each for sound and music, stored at once as
// "sound" and "music" (0 = on, 1 = off) and heard when the panel applies the stored values,
// on opening and on saving. Saving also resumes the ride.
//
// The indicators follow one rule everywhere, the main-menu panel's: for a switch that is on,
// `soundOff` (the "turn it off" look) shows and `soundOn` hides; for one that is off, the other
// way round. The toggles, opening and saving all show the same pair for the same value.

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

class SettingsHandler : public sb::Behaviour {
    SB_COMPONENT(SettingsHandler)
public:
    sb::ObjectRef soundOn;
    sb::ObjectRef soundOff;
    sb::ObjectRef musicOn;
    sb::ObjectRef musicOff;
    sb::Ref<sb::SoundSource> soundaud;
    sb::Ref<sb::SoundSource> musicaud;
    int soundindex = 0;  // 0 = on, 1 = off; starts as the scene sets it
    int musicindex = 0;
    sb::ObjectRef SettingPanel;

    void SoundBtn();
    void MusicBtn();
    void StartSetting();
    void SaveButton();
    void CancelBtn();

    static void describe(sb::Describe<SettingsHandler>& d);

private:
    void ReleaseSelectedBike();
};

#pragma once
// The main menu's settings panel: separate on and off buttons for sound effects and for music,
// stored as "SoundVal" and "MusicVal" (1 = off). The button that shows is the one that changes
// the current state: `soundOff` while sound is on, `soundOn` while it is off. A press is stored
// and heard at once.

#include "platform/core/engine.h"

class SettingPanelNew : public sb::Behaviour {
    SB_COMPONENT(SettingPanelNew)
public:
    sb::ObjectRef soundOn;
    sb::ObjectRef soundOff;
    sb::ObjectRef musicOn;
    sb::ObjectRef musicOff;
    sb::ObjectRef SettingPanel;

    void onEnable() override;

    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    void OK();

    static void describe(sb::Describe<SettingPanelNew>& d);
};

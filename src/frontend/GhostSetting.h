#pragma once
// The settings panel's ghost switch: whether the ghost of the best run rides along, stored
// through game::GhostSettings. As with the sound switches, the button that shows is the one
// that changes it: `ghostOff` while the ghost shows, `ghostOn` while it is hidden.

#include "platform/core/engine.h"

class GhostSetting : public sb::Behaviour {
    SB_COMPONENT(GhostSetting)
public:
    sb::ObjectRef ghostOn;
    sb::ObjectRef ghostOff;

    void onEnable() override;
    void GhostOn();
    void GhostOff();

    static void describe(sb::Describe<GhostSetting>& d);

private:
    void set(bool shown);
};

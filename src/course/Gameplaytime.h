#pragma once
// The ride clock of the level-controller flow. It counts down on the scaled frame time while
// the level controller says a ride is running, shows the time left on three texts, lights the
// red warning and starts the looping alarm in the last 30 seconds, and when the time is gone
// raises the controller's loss flag and opens its loss panel.
//
// A minute rolls over when the whole seconds reach 0, to exactly 59.0: after the first,
// partial minute each minute lasts 58 s, and M:S runs out after (S - 1) + 58 M seconds.

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class Gameplaytime : public sb::Behaviour {
    SB_COMPONENT(Gameplaytime)
public:
    int min = 0;
    int level = 0;
    float sec = 0;
    int minute = 0;
    float second = 0;
    sb::Ref<sb::Text> totalTime;   // unpadded
    sb::Ref<sb::Text> totalTimeF;  // unpadded
    sb::ObjectRef Timetext;        // padded; its text element is looked up at each write
    sb::ObjectRef redLight;
    sb::ObjectRef greenLight;  // left as the scene gives it
    bool alertAlram = false;   // the alarm has been started

    // Limits by level index 0 to 19; other indices keep the scene's min and sec.
    static constexpr int kLevelCount = 20;
    static constexpr int kMin[kLevelCount] = {2, 2, 2, 3, 2, 3, 3, 3, 6, 6, 5, 5, 6, 5, 6, 5, 6, 5, 5, 6};
    static constexpr float kSec[kLevelCount] = {30, 30, 30, 30, 30, 30, 59, 55, 30, 50, 10, 0, 20, 55, 45, 20, 25, 10, 0, 0};

    void onStart() override;
    void onStep() override;

    void Timemanagment();

    static void describe(sb::Describe<Gameplaytime>& d);

private:
    void timeOut();
    bool reportedMissingController_ = false;
};

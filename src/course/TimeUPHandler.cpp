#include "course/TimeUPHandler.h"

#include "course/ClockText.h"
#include "level/LevelControlling.h"
#include "shared/PrefsHandler.h"

void TimeUPHandler::onStart() {
    level = PrefsHandler::SelectedLevel();
    Gametime();
}

void TimeUPHandler::Gametime() {
    // One unsigned test: a negative index falls outside the table too.
    if (static_cast<unsigned>(level) <= static_cast<unsigned>(kLimitCount - 1)) {
        mins = kMins[level];
        secs = kSecs[level];
    }
}

void TimeUPHandler::onStep() {
    secs -= static_cast<float>(world().gameDelta());
    const int whole = clocktext::wholeSeconds(secs);
    if (mins == 0 && whole == 0) {
        if (LevelControlling* lc = LevelControlling::Instance())
            lc->TimeUpPanel();
        else
            sb::Log::info("TimeUPHandler: no LevelControlling in the loaded scenes; skipped the time-up panel");
    }
    // Right after the time-up this takes mins to -1, where neither test above can fire again.
    if (whole == 0 && mins >= 0) {
        mins -= 1;
        secs = 59.0f;
    }
    if (sb::Text* t = timetext.get()) {
        // Once the time is up the clock rests at zero instead of counting on below it.
        t->setText(mins < 0 ? clocktext::padded(0, 0) : clocktext::padded(mins, secs));
    }
}

void TimeUPHandler::describe(sb::Describe<TimeUPHandler>& d) {
    d.field("level", &TimeUPHandler::level)
        .field("mins", &TimeUPHandler::mins)
        .field("secs", &TimeUPHandler::secs)
        .field("timetext", &TimeUPHandler::timetext);
    d.op("Gametime", &TimeUPHandler::Gametime);
}

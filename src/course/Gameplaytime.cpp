/*
 * Counts a level's time limit down and signals the loss. On start the selected level picks a limit
 * from the tables; each step then subtracts game time, checks for the end, runs the low-time
 * warning, rolls the minute over and writes the texts, in that order. All tests use the truncated
 * seconds, as the display does. The loss goes out through GameplayController's static flag, and
 * gameEnd() is what stops the clock.
 */
#include "course/Gameplaytime.h"

#include "course/ClockText.h"
#include "level/GameplayController.h"
#include "shared/AudioManagerGP.h"

void Gameplaytime::onStart() {
    level = world().prefs().getInt("SelectedLevel", 0);
    if (redLight) redLight->setSwitchedOn(false);
    Timemanagment();
}

// min and sec are the running time, while minute and second keep the limit the ride started with.
void Gameplaytime::Timemanagment() {
    if (level >= 0 && level < kLevelCount) {
        min = kMin[level];
        sec = kSec[level];
    }
    minute = min;
    second = sec;
}

void Gameplaytime::onStep() {
    if (!GameplayController::gamestarted() || GameplayController::gameEnd()) return;
    sec -= static_cast<float>(world().gameDelta());
    const int whole = clocktext::wholeSeconds(sec);

    // Repeats each frame of the last second until the controller, handling the loss, ends the game.
    if (min == 0 && whole == 0) timeOut();

    // Truncation makes the warning begin just under 0:31, as 30.9 counts as 30. The alarm starts
    // once, guarded by alertAlram, but the music is stopped on every step of this stretch.
    if (min == 0 && whole <= 30) {
        if (redLight) redLight->setSwitchedOn(true);
        AudioManagerGP* audio = AudioManagerGP::Instance();
        if (!alertAlram) {
            if (audio && audio->alertAlarm) {
                audio->alertAlarm->loop = true;
                audio->alertAlarm->play();
            }
            alertAlram = true;
        }
        if (audio && audio->gamePlaySound) audio->gamePlaySound->stop();
    }

    // At 2 minutes and 0.98 s the whole seconds are 0, so the clock jumps to 1:59.
    if (whole == 0 && min >= 1) {
        min -= 1;
        sec = 59.0f;
    }

    if (Timetext) {
        if (auto* t = Timetext->findComponent<sb::Text>()) t->setText(clocktext::padded(min, sec));
    }
    if (totalTime) totalTime->setText(clocktext::unpadded(min, sec));
    if (totalTimeF) totalTimeF->setText(clocktext::unpadded(min, sec));
}

void Gameplaytime::timeOut() {
    GameplayController::gameover() = true;
    GameplayController* controller = GameplayController::instance().get();
    if (!controller) controller = world().findFirst<GameplayController>(true);
    if (controller && controller->GameLoosePanel) {
        controller->GameLoosePanel->setSwitchedOn(true);
    } else if (!reportedMissingController_) {
        // timeOut can run on many frames in a row, so the missing panel is logged only once.
        reportedMissingController_ = true;
        sb::Log::info("Gameplaytime: no level controller with a loss panel in the loaded scenes; panel skipped");
    }
    if (totalTimeF) totalTimeF->setText(clocktext::unpadded(min, sec));
}

void Gameplaytime::describe(sb::Describe<Gameplaytime>& d) {
    d.field("min", &Gameplaytime::min)
        .field("level", &Gameplaytime::level)
        .field("sec", &Gameplaytime::sec)
        .field("minute", &Gameplaytime::minute)
        .field("second", &Gameplaytime::second)
        .field("totalTime", &Gameplaytime::totalTime)
        .field("totalTimeF", &Gameplaytime::totalTimeF)
        .field("Timetext", &Gameplaytime::Timetext)
        .field("redLight", &Gameplaytime::redLight)
        .field("greenLight", &Gameplaytime::greenLight)
        .field("alertAlram", &Gameplaytime::alertAlram);
    d.op("Timemanagment", &Gameplaytime::Timemanagment);
}

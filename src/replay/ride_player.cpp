/*
 * Feeds a replay into a world: each input phase presses the frame's recorded buttons, then
 * overwrites the riding input and advances to the next frame. Because of that advance, nextStep()
 * must be asked before the frame's input phase.
 */
#include "replay/ride_player.h"

#include <fmt/format.h>

#include "platform/input/riding_input.h"
#include "platform/ui/button.h"
#include "platform/ui/button_presses.h"
#include "replay/ride_recorder.h"

namespace app {

double RidePlayer::nextStep() const {
    if (replay_.frames.empty()) return 1.0 / 60;
    const auto& f = replay_.frames[std::min(next_, replay_.frames.size() - 1)];
    return double(f.stepTicks) / sb::replay::kTicksPerSecond;
}

void RidePlayer::input() {
    if (!framesLeft()) return;
    // Presses must be in frame order, since one left behind next_ would block those after it.
    for (; nextPress_ < replay_.presses.size() && replay_.presses[nextPress_].frame == next_; ++nextPress_) {
        const std::string& path = replay_.presses[nextPress_].button;
        sb::SceneObject* o = sb::findByPath(world_, path);
        sb::Button* button = o ? o->findComponent<sb::Button>() : nullptr;
        // Later presses are still tried after a failure, but only the first problem is kept.
        if ((!button || !button->press()) && problem_.empty())
            problem_ = fmt::format("frame {} pressed the button {}, which could not be pressed on playback", next_, path);
    }
    const sb::replay::FrameInput& f = replay_.frames[next_++];
    if (auto* in = world_.service<sb::RidingInput>()) {
        *in = ridingInputOf(f);
        boost_.apply(world_, in->boost);
    }
}

}  // namespace app

#pragma once
// Records a ride while it is ridden: added after every input source (devices, bots, scripts),
// it reads in each frame's input phase the riding input they wrote, keeps the analogue parts
// in the replay's steps (and writes them back that way, so the bike reads exactly what is
// kept), notes the frame's real step and the buttons pressed, and watches the ride's end.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "replay/ride_observer.h"
#include "replay/ride_replay.h"

namespace sb {
class ButtonPressLog;
struct RidingInput;
}  // namespace sb

namespace app {

class RideRecorder : public sb::FrameSystem {
public:
    RideRecorder(sb::World& world, RideBeginning beginning);
    void input() override;
    void endOfFrame() override;

    bool over() const { return observer_.over(); }
    // Records nothing more (the ride's scene gave way before its end).
    void stop() { stopped_ = true; }
    // The recording so far (a whole ride once over()).
    Replay replay() const;
    // Why the recording cannot be played back (a frame step off the replay's grid), or empty.
    const std::string& problem() const { return problem_; }

    // A real step on the replay's grid of ticks, the rest carried to the next frame, for a
    // run whose frames are as long as the clock says (the window's).
    class StepGrid {
    public:
        double snap(double realStep);

    private:
        double carried_ = 0;
    };

private:
    sb::World& world_;
    Replay replay_;
    RideObserver observer_;
    // The log this recorder gave the world: it takes presses from this one only, so a recorder
    // stopped with an earlier ride (still among the world's systems) never takes those of the
    // ride that is being recorded now.
    std::shared_ptr<sb::ButtonPressLog> presses_;
    std::string problem_;
    bool stopped_ = false;
};

// What the bike reads when a replay's frame is played back.
sb::RidingInput ridingInputOf(const sb::replay::FrameInput& frame);
// The replay's frame for a riding input and a frame step (whose ticks must be whole).
sb::replay::FrameInput frameInputOf(const sb::RidingInput& input, int stepTicks);

}  // namespace app

/*
 * Turns live riding input into replay frames and back. Each input phase stores the frame's ticks,
 * its presses and the input rounded to the replay's steps, while the end of the frame goes to the
 * observer. The two halves meet in replay(), which joins the stored frames with the observer's
 * hashes, poses and end.
 */
#include "replay/ride_recorder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/input/riding_input.h"
#include "platform/ui/button_presses.h"

namespace app {

namespace {
constexpr double kTicks = sb::replay::kTicksPerSecond;

// Rounds to the nearest step and clamps, so a throttle of 1.2 is kept as full throttle.
int steps(float v, int most, int least) { return std::clamp(int(std::lround(double(v) * most)), least, most); }
}  // namespace

sb::replay::FrameInput frameInputOf(const sb::RidingInput& in, int stepTicks) {
    sb::replay::FrameInput f;
    f.stepTicks = std::uint16_t(stepTicks);
    f.throttle = std::uint8_t(steps(in.throttle, sb::replay::kThrottleSteps, 0));
    f.brake = std::uint8_t(steps(in.brake, sb::replay::kThrottleSteps, 0));
    f.lean = std::int8_t(steps(in.lean, sb::replay::kLeanSteps, -sb::replay::kLeanSteps));
    f.flags = std::uint8_t((in.boost ? f.kBoost : 0) | (in.backToCheckpoint ? f.kBackToCheckpoint : 0));
    return f;
}

sb::RidingInput ridingInputOf(const sb::replay::FrameInput& f) {
    sb::RidingInput in;
    in.throttle = float(f.throttle) / sb::replay::kThrottleSteps;
    in.brake = float(f.brake) / sb::replay::kThrottleSteps;
    in.lean = float(f.lean) / sb::replay::kLeanSteps;
    in.boost = f.flags & f.kBoost;
    in.backToCheckpoint = f.flags & f.kBackToCheckpoint;
    return in;
}

double RideRecorder::StepGrid::snap(double realStep) {
    double want = realStep + carried_;
    // A step of 2.4 ticks becomes 2 with 0.4 carried; another 2.4 then makes 2.8, becomes 3 and
    // leaves -0.2. A step of zero still takes one tick.
    double ticks = std::max(1.0, std::round(want * kTicks));
    double step = ticks / kTicks;
    // The rest exceeds half a tick only where one tick was forced; a run of such frames builds up
    // a debt, which is held to 0.05 s.
    carried_ = std::clamp(want - step, -0.05, 0.05);
    return step;
}

RideRecorder::RideRecorder(sb::World& world, RideBeginning beginning) : world_(world), observer_(world) {
    replay_.start = std::move(beginning.start);
    replay_.setup = beginning.setup;
    replay_.start.gameVersion = sb::replay::thisGameVersion();
    replay_.start.buildKind = sb::replay::thisBuildKind();
    // Joining a running game: its random source starts again from the recorded seed, and the
    // riding input the load frame left is the kept one in its steps, as the playback's will be.
    if (replay_.start.joined) {
        world.random().reseed(replay_.start.seed);
        if (auto* in = world.service<sb::RidingInput>()) *in = ridingInputOf(replay_.start.joined->input);
    }
    presses_ = std::make_shared<sb::ButtonPressLog>();
    world.provide(presses_);
}

void RideRecorder::input() {
    sb::ButtonPressLog* log = presses_.get();
    if (observer_.over() || stopped_) {
        // Presses made after the end are taken out and dropped, so that they do not pile up in the
        // log.
        log->take();
        return;
    }
    double step = world_.realDeltaTime();
    double ticks = std::round(step * kTicks);
    // The comparison is exact: StepGrid::snap() makes its steps by this same division, so they
    // pass unchanged.
    if (problem_.empty() && (ticks < 1 || ticks / kTicks != step))
        problem_ =
            fmt::format("frame {} lasted {} s, off the replay's grid of 1/{} s", replay_.frames.size(), step, sb::replay::kTicksPerSecond);
    // Read before the frame is appended, so the presses carry the index their own frame is about
    // to get.
    auto frame = std::uint32_t(replay_.frames.size());
    for (std::string& button : log->take()) replay_.presses.push_back({frame, std::move(button)});
    sb::RidingInput* in = world_.service<sb::RidingInput>();
    sb::replay::FrameInput f = frameInputOf(in ? *in : sb::RidingInput{}, int(std::max(1.0, ticks)));
    if (in) *in = ridingInputOf(f);
    replay_.frames.push_back(f);
}

void RideRecorder::endOfFrame() {
    if (!stopped_) observer_.frameEnded();
}

// The observer's part is filled into a copy, so this can be called in the middle of a ride.
Replay RideRecorder::replay() const {
    Replay r = replay_;
    r.hashes = observer_.hashes();
    r.poses = observer_.poses();
    r.end = observer_.end();
    return r;
}

}  // namespace app

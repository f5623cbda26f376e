#pragma once
// The frame's clocks. Game time follows the time scale; real time does not.

#include <algorithm>
#include <cstdint>

namespace sb {

// The clocks between two frames, as a replay that joins a running game takes them.
struct ClockReading {
    double realTime = 0, gameTime = 0, timeScale = 1;
    double fixedStepDebt = 0;  // game time not yet simulated by fixed steps
    std::uint64_t frame = 0;
    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

class Clock {
public:
    static constexpr double kMaxRealStep = 0.25;  // a stalled frame never becomes a leap

    void beginFrame(double realStep) {
        realDelta_ = std::clamp(realStep, 0.0, kMaxRealStep);
        frameTimeScale_ = timeScale_;
        gameDelta_ = realDelta_ * timeScale_;
        realTime_ += realDelta_;
        gameTime_ += gameDelta_;
        ++frame_;
    }

    double realDelta() const { return realDelta_; }
    double gameDelta() const { return gameDelta_; }
    double realTime() const { return realTime_; }
    double gameTime() const { return gameTime_; }
    std::uint64_t frame() const { return frame_; }

    double timeScale() const { return timeScale_; }
    // The time scale this frame's game step was taken at (a change in the frame counts from the next).
    double frameTimeScale() const { return frameTimeScale_; }
    // Sets the clocks as a reading gave them (the last frame's steps read 0).
    void resumeAt(const ClockReading& r) {
        realTime_ = r.realTime;
        gameTime_ = r.gameTime;
        timeScale_ = std::max(0.0, r.timeScale);
        frame_ = r.frame;
        realDelta_ = gameDelta_ = 0;
        frameTimeScale_ = timeScale_;
    }
    // Takes effect from the next frame's game step; delayed calls and waits see it then.
    void setTimeScale(double s) { timeScale_ = std::max(0.0, s); }

private:
    double realDelta_ = 0, gameDelta_ = 0;
    double realTime_ = 0, gameTime_ = 0;
    double timeScale_ = 1, frameTimeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace sb

#pragma once
// The frame's clocks. Game time follows the time scale; real time does not.

#include <algorithm>
#include <cstdint>

namespace sb {

class Clock {
public:
    static constexpr double kMaxRealStep = 0.25;  // a stalled frame never becomes a leap

    void beginFrame(double realStep) {
        realDelta_ = std::clamp(realStep, 0.0, kMaxRealStep);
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
    // Takes effect from the next frame's game step; delayed calls and waits see it then.
    void setTimeScale(double s) { timeScale_ = std::max(0.0, s); }

private:
    double realDelta_ = 0, gameDelta_ = 0;
    double realTime_ = 0, gameTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace sb

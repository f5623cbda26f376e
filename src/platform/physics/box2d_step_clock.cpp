#include "platform/physics/box2d_step_clock.h"

#include <box2d/b2_timer.h>
#include <sys/time.h>

#include <atomic>

namespace sb::physics {

namespace {
std::atomic<int> keepers{0};
}

void keepBox2dStepClock(bool on) { keepers.fetch_add(on ? 1 : -1, std::memory_order_relaxed); }

}  // namespace sb::physics

// Box2D's own clock as libbox2d reads it (microseconds of the wall clock), taken only while
// kept; a clock started while nobody kept it reads 0.
b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
    if (sb::physics::keepers.load(std::memory_order_relaxed) == 0) {
        m_start_sec = 0;
        m_start_usec = 0;
        return;
    }
    timeval t;
    gettimeofday(&t, nullptr);
    m_start_sec = static_cast<unsigned long long>(t.tv_sec);
    m_start_usec = static_cast<unsigned long long>(t.tv_usec);
}

float b2Timer::GetMilliseconds() const {
    if (m_start_sec == 0 || sb::physics::keepers.load(std::memory_order_relaxed) == 0) return 0.0f;
    timeval t;
    gettimeofday(&t, nullptr);
    double ms = 1000.0 * (static_cast<double>(t.tv_sec) - static_cast<double>(m_start_sec)) +
                0.001 * (static_cast<double>(t.tv_usec) - static_cast<double>(m_start_usec));
    return static_cast<float>(ms);
}

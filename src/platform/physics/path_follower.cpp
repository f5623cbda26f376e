#include "platform/physics/path_follower.h"

#include <algorithm>
#include <cmath>

namespace sb {

namespace {
Quat lookAlong(Vec3 dir) {
    float yaw = std::atan2(dir.x, dir.z);
    float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
}
}  // namespace

std::size_t PathFollower::pointCount() const { return points.empty() ? waypoints.size() : points.size(); }

Vec3 PathFollower::pointAt(std::size_t i) const {
    if (!points.empty()) return points[i];
    SceneObject* w = waypoints[i].get();
    return w ? w->transform().position() : transform().position();
}

bool PathFollower::usable(std::size_t i) const {
    if (!points.empty()) return true;
    SceneObject* w = waypoints[i].get();
    return w && w->liveInScene();
}

void PathFollower::Restart() {
    next = 0;
    finished_ = false;
}

void PathFollower::onStep() {
    std::size_t n = pointCount();
    double dt = world().gameDelta();
    if (n == 0 || finished_ || dt <= 0) return;
    if (next < 0 || static_cast<std::size_t>(next) >= n) next = 0;
    // With no waypoint shown at all the follower waits where it is, unfinished. The point
    // headed for answers that at once on almost every frame; only when it is off the path is
    // the list searched (a route that lists the markers of every course passes over those of
    // the other courses once, not every frame).
    if (!usable(static_cast<std::size_t>(next))) {
        bool anyUsable = false;
        for (std::size_t i = 0; i < n && !anyUsable; ++i) anyUsable = usable(i);
        if (!anyUsable) return;
    }
    Vec3 pos = transform().position();
    float budget = speed * static_cast<float>(dt);
    Vec3 heading(0);
    // Spend the step's distance along the path, turning corners within one frame if needed;
    // a pass over every point with no distance covered ends the walk (all points coincide).
    std::size_t idle = 0;
    std::size_t skipped = 0;
    // On to the next point: round again on a loop, else the walk is over at the last.
    auto stepOn = [&] {
        if (static_cast<std::size_t>(next) + 1 < n)
            ++next;
        else if (loop)
            next = 0;
        else
            finished_ = true;
    };
    while (budget > 0 && !finished_ && idle <= n) {
        if (!usable(static_cast<std::size_t>(next))) {
            if (++skipped > n) break;
            stepOn();
            continue;
        }
        skipped = 0;
        Vec3 to = pointAt(static_cast<std::size_t>(next)) - pos;
        float len = glm::length(to);
        if (len > 1e-6f) heading = to / len;
        if (len <= budget) {
            pos += to;
            budget -= len;
            idle = len > 1e-6f ? 0 : idle + 1;
            stepOn();
        } else {
            pos += to * (budget / len);
            budget = 0;
        }
    }
    if (faceAlongPath && glm::length(heading) > 0.5f) {
        Quat want = lookAlong(heading);
        Quat now = transform().rotation();
        float k = turnRate > 0 ? 1.0f - static_cast<float>(std::exp(-turnRate * dt)) : 1.0f;
        transform().setPositionAndRotation(pos, glm::slerp(now, want, k));
    } else {
        transform().setPosition(pos);
    }
}

void PathFollower::describe(Describe<PathFollower>& d) {
    d.field("points", &PathFollower::points)
        .field("waypoints", &PathFollower::waypoints)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("faceAlongPath", &PathFollower::faceAlongPath)
        .field("turnRate", &PathFollower::turnRate)
        .field("next", &PathFollower::next);
    d.op("Restart", &PathFollower::Restart);
}
}  // namespace sb

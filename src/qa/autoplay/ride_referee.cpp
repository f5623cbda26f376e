#include "qa/autoplay/ride_referee.h"

#include <algorithm>
#include <fmt/format.h>

#include "course/Gameplaytime.h"
#include "course/TimeUPHandler.h"
#include "level/GameplayController.h"
#include "level/LevelControlling.h"
#include "level/PlayerHandler.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/motorbike_controller.h"
#include "qa/autoplay/autoplay_system.h"
#include "shared/UiObjectController.h"

namespace app {

namespace {

// Tests p against the upright box round each trigger's outline in (z, y), ignoring x, so a turned
// or round shape counts as its bounding box. Points spanning z 10 to 12 with radius 0.5 accept z
// 9.5 to 12.5.
bool insideFinish(sb::World& world, glm::vec3 p) {
    for (const char* tag : {"GameWin", "finish"})
        for (sb::SceneObject* o : world.findAllTagged(tag))
            for (auto* shape : o->findComponents<sb::CollisionShape>()) {
                if (!shape->isTrigger || !shape->enabled()) continue;
                auto outline = shape->outline();
                if (outline.points.empty()) continue;
                // The box starts inside out, so the first point sets both corners.
                glm::vec2 lo{1e30f}, hi{-1e30f};
                for (auto& q : outline.points) {
                    glm::vec3 w = o->transform().transformPoint(q);
                    lo = glm::min(lo, glm::vec2(w.z, w.y) - outline.radius);
                    hi = glm::max(hi, glm::vec2(w.z, w.y) + outline.radius);
                }
                if (p.z >= lo.x && p.z <= hi.x && p.y >= lo.y && p.y <= hi.y) return true;
            }
    return false;
}

// Triggers and shapes attached to a body are left out. The search starts at 0, so the result is
// never above 0, even where all ground lies higher or there is none.
float lowestCollider(sb::World& world) {
    float lowest = 0;
    for (sb::SceneObject* o : world.allObjects())
        for (auto* shape : o->findComponents<sb::CollisionShape>())
            if (!shape->isTrigger && !shape->attachedBody())
                for (auto& q : shape->outline().points) lowest = std::min(lowest, o->transform().transformPoint(q).y);
    return lowest;
}

// What a clock showing M:S has left before it runs out: after the first, partial minute each
// minute lasts 58 s (the seconds roll over at whole 0 to 59.0).
double clockLeft(int minutes, float seconds) {
    if (minutes < 0) return 0;
    // 2:30 gives 29 + 116 = 145 s; at 0:00 the first part would be -1 and is held at 0.
    return std::max(0.0, double(seconds) - 1) + 58.0 * minutes;
}

}  // namespace

void RideReferee::readClock(RideOutcome& outcome, double now) {
    if (LevelControlling::instance()) {
        if (auto* t = world_.findFirst<TimeUPHandler>()) {
            // It counts from the scene's start, intro and all; the ride's seconds start later.
            double used = now - countdownSeen_;
            outcome.clockUsed = used;
            outcome.clockLimit = used + clockLeft(t->mins, t->secs);
        }
        if (PlayerHandler* rider = PlayerHandler::instance().get()) outcome.falls = 3 - rider->remainingChance;
    } else if (GameplayController::instance()) {
        if (auto* g = world_.findFirst<Gameplaytime>()) {
            outcome.clockLimit = clockLeft(g->minute, g->second);
            outcome.clockUsed = outcome.clockLimit - clockLeft(g->min, g->sec);
        }
        outcome.falls = GameplayController::chance();
    }
}

std::optional<RideOutcome> RideReferee::fixtureOutcome(double now) {
    sb::MotorbikeController* bike = bike_.find(world_);
    if (!bike) return std::nullopt;
    // The first call that finds the bike starts the ride and scans the colliders, a walk over all
    // objects that is not repeated on later frames.
    if (startedAt_ < 0) {
        startedAt_ = now;
        lowestGround_ = lowestCollider(world_);
    }
    glm::vec3 p = bike->transform().position();
    // The finish is tested before the fall, so a finish volume deep below the course still wins.
    if (insideFinish(world_, p)) return RideOutcome{true, now - startedAt_, ""};
    if (p.y < lowestGround_ - 30) return RideOutcome{false, now - startedAt_, "fell off the course"};
    return std::nullopt;
}

std::optional<RideOutcome> RideReferee::levelControllerOutcome(GameplayController& level, double now) {
    // The win and loss flags live for a frame only; the sequence they start is what lasts: the
    // controller's gameEnd, then the win panel or the loss panel on a delayed call.
    if (startedAt_ < 0 || !GameplayController::gameEnd()) return std::nullopt;
    auto shown = [](const sb::ObjectRef& panel) { return panel && panel->switchedOn(); };
    if (level.isScheduled("WinPanelTrue") || shown(level.GamewinPanel)) return RideOutcome{true, now - startedAt_, ""};
    if (level.isScheduled("WinLooseTrue") || shown(level.GameLoosePanel))
        return RideOutcome{false, now - startedAt_, GameplayController::chance() > 3 ? "fell too often" : "time up"};
    return std::nullopt;
}

std::optional<RideOutcome> RideReferee::riderFlowOutcome(double now) {
    // The rider-trigger flow says how a ride ended by the result panel it opens.
    if (startedAt_ < 0 && bike_.find(world_)) startedAt_ = now;
    UiObjectController* ui = UiObjectController::instance().get();
    if (startedAt_ < 0 || !ui) return std::nullopt;
    auto shown = [](const sb::ObjectRef& panel) { return panel && panel->switchedOn(); };
    if (shown(ui->levelCompletePanel)) return RideOutcome{true, now - startedAt_, ""};
    if (shown(ui->levelFailPanel)) return RideOutcome{false, now - startedAt_, "fell too often"};
    if (shown(ui->timeUpPanel)) return RideOutcome{false, now - startedAt_, "time up"};
    return std::nullopt;
}

std::optional<RideOutcome> RideReferee::check() {
    double now = world_.gameTime();
    std::optional<RideOutcome> outcome;
    if (LevelControlling::instance() && countdownSeen_ < 0) countdownSeen_ = now;
    if (LevelControlling::instance()) {
        outcome = riderFlowOutcome(now);
    } else if (GameplayController* level = GameplayController::instance().get()) {
        // A level started from the menus after another ride still shows that ride's flag until
        // its own intro clears it: the ride starts once the flag has been seen down.
        if (!GameplayController::gamestarted()) flagSeenDown_ = true;
        if (GameplayController::gamestarted() && flagSeenDown_ && startedAt_ < 0) startedAt_ = now;
        outcome = levelControllerOutcome(*level, now);
    } else {
        outcome = fixtureOutcome(now);
    }
    if (!outcome && startedAt_ >= 0 && now - startedAt_ > limit_) outcome = RideOutcome{false, now - startedAt_, "time up"};
    if (outcome) readClock(*outcome, now);
    return outcome;
}

std::string describeOutcome(const std::string& ride, const RideOutcome& o) {
    std::string line = o.finished ? fmt::format("{} finished in {:.1f} s", ride, o.seconds) : fmt::format("{} lost: {}", ride, o.reason);
    // A zero limit or zero falls drops its part, so a ride with neither ends after the seconds or
    // the reason.
    if (o.clockLimit > 0) line += fmt::format(" (clock {:.1f} of {:.1f} s)", o.clockUsed, o.clockLimit);
    if (o.falls > 0) line += fmt::format(", {} fall{}", o.falls, o.falls == 1 ? "" : "s");
    return line;
}

}  // namespace app

/*
 * Keeps the record of a ride: its time, checkpoint splits, falls, flips and medal. The level code
 * calls the static tell methods, which do nothing in a scene without a recorder; between start and
 * end, onStep watches the falls and the flights. Ending the ride hands it to the ride records
 * service and, for a win, fills in the result texts. Times are game time, so a stopped world adds
 * nothing to them.
 */
#include "level/RideRecorder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include <fmt/format.h>

#include "level/GameplayController.h"
#include "level/PlayerHandler.h"
#include "shared/Medals.h"
#include "shared/PrefsHandler.h"
#include "shared/Showing.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

void setText(const sb::Ref<sb::Text>& text, const std::string& words, std::optional<sb::Color> colour = std::nullopt) {
    if (!text) return;
    text->setText(words);
    if (colour) text->color = *colour;
}

// The bike's nose angle in the course plane (about the x axis), radians.
double pitchOf(const sb::SceneObject& bike) {
    // A level bike gives 0 and a nose pointing straight up gives pi/2. The angle jumps between pi
    // and -pi when the nose points backwards, which watchAir has to allow for.
    const glm::vec3 forward = bike.transform().rotation() * glm::vec3(0, 0, 1);
    return std::atan2(forward.y, forward.z);
}

const char* flipWords(int n) {
    switch (n) {
        case 1:
            return "FLIP!";
        case 2:
            return "DOUBLE FLIP!";
        case 3:
            return "TRIPLE FLIP!";
        default:
            return "MEGA FLIP!";
    }
}

constexpr sb::Color kAhead{0.23f, 0.75f, 0.29f, 1};
constexpr sb::Color kBehind{0.85f, 0.27f, 0.18f, 1};
constexpr sb::Color kEven{1, 1, 1, 1};
// The result panels are light: a ride slower than the best is said in their own slate text.
constexpr sb::Color kOnPanel{0.35f, 0.42f, 0.54f, 1};

}  // namespace

void RideRecorder::tellStart() {
    if (RideRecorder* r = instance().get()) r->start();
}
void RideRecorder::tellCheckpoint() {
    if (RideRecorder* r = instance().get()) r->checkpoint();
}
void RideRecorder::tellEnd(bool won) {
    if (RideRecorder* r = instance().get()) r->end(won ? game::RideEnd::Won : game::RideEnd::Lost);
}

void RideRecorder::onWake() { instance() = this; }

// A negative startedAt_ means that no ride has begun. After the end the stored time is returned,
// so the reading stays put although game time goes on.
double RideRecorder::rideSeconds() const {
    if (startedAt_ < 0) return 0;
    return ended_ ? endedAfter_ : world().gameTime() - startedAt_;
}

// GameplayController's count is used as it is, while PlayerHandler keeps the chances left, so 2
// left means 1 fall.
int RideRecorder::fallsSoFar() const {
    if (GameplayController::instance()) return GameplayController::chance();
    if (PlayerHandler* rider = PlayerHandler::instance().get()) return 3 - rider->remainingChance;
    return 0;
}

void RideRecorder::start() {
    level_ = PrefsHandler::SelectedLevel();
    bike_ = PrefsHandler::VehicleSelected();
    startedAt_ = world().gameTime();
    ended_ = false;
    splits_.clear();
    flips_ = 0;
    fallsSeen_ = 0;
    inAir_ = false;
    pendingFlips_ = 0;
    // The best splits are fetched at the start, so checkpoints compare with the record as it stood
    // before this ride.
    bestSplits_.clear();
    if (auto* records = world().service<game::RideRecords>())
        bestSplits_ = records->level(level_, bike_).bestSplits;
    else
        sb::Log::info("RideRecorder: no ride records in this run; the ride is not kept");
}

void RideRecorder::checkpoint() {
    if (!riding()) return;
    const double at = rideSeconds();
    // Taken before push_back, so k is this checkpoint's own index. At 12.5 s against a best of
    // 13.0 s the difference is -0.5, shown in the ahead colour; a checkpoint with no best split
    // gets an empty text.
    const std::size_t k = splits_.size();
    splits_.push_back(at);
    setText(splitTime, game::rideTimeText(at));
    if (k < bestSplits_.size()) {
        const double diff = at - bestSplits_[k];
        setText(splitDiff, game::timeDifferenceText(diff), diff < 0 ? kAhead : diff > 0 ? kBehind : kEven);
    } else {
        setText(splitDiff, "");
    }
    game::show(splitPanel, true);
    // Without the cancel, the timer of a checkpoint passed a moment ago would hide this caption
    // early.
    cancelScheduled("SplitOff");
    schedule("SplitOff", kSplitShown);
}

void RideRecorder::end(game::RideEnd how) {
    if (!riding()) return;
    endedAfter_ = world().gameTime() - startedAt_;
    ended_ = true;
    SplitOff();  // the result panels come clear of the ride's captions
    FlipOff();
    game::RideResult ride;
    ride.level = level_;
    ride.bike = bike_;
    ride.end = how;
    ride.seconds = endedAfter_;
    // fallsSoFar catches a last fall that came after the latest onStep; fallsSeen_ keeps the
    // number when the object that counts falls is already gone.
    ride.falls = std::max(fallsSeen_, fallsSoFar());
    ride.flips = flips_;
    ride.splits = splits_;
    ride.medal = game::medalFor(how == game::RideEnd::Won, ride.seconds, ride.falls, game::medalTimesOf(medalTimes, level_));
    auto* records = world().service<game::RideRecords>();
    if (!records) return;
    const game::RecordChange change = records->add(ride);
    if (how == game::RideEnd::Won) showResult(ride, change);
}

void RideRecorder::showResult(const game::RideResult& ride, const game::RecordChange& change) {
    setText(finishTime, game::rideTimeText(ride.seconds));
    const game::Medal medal = ride.medal;
    std::string name = game::medalName(medal);
    // toupper is undefined for most negative values, which a plain char may hold, hence the cast
    // to unsigned char.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    setText(medalText, name, game::medalColour(medal));
    // A first record has no earlier time, so it gets the words alone. The gain is negated to read
    // like the splits, where minus means faster.
    if (change.newBest && change.before.bestSeconds)
        setText(bestText, fmt::format("NEW BEST! {} s", game::timeDifferenceText(-change.gain)), kAhead);
    else if (change.newBest)
        setText(bestText, "NEW BEST!", kAhead);
    else if (change.after.bestSeconds)
        setText(bestText,
                fmt::format("Best {}  {} s", game::rideTimeText(*change.after.bestSeconds),
                            game::timeDifferenceText(ride.seconds - *change.after.bestSeconds)),
                kOnPanel);
}

void RideRecorder::onStep() {
    if (!riding()) return;
    fallsSeen_ = std::max(fallsSeen_, fallsSoFar());
    watchAir();
}

// Counts flips in two stages: turning is summed while the bike is off the ground, and the whole
// turns found on landing wait in pendingFlips_ for kLandingCheck seconds. A fall in that time
// drops them.
void RideRecorder::watchAir() {
    sb::MotorbikeController* rider = rider_.find(world());
    if (!rider) return;
    const int falls = fallsSoFar();
    const double now = world().gameTime();
    if (pendingFlips_ > 0 && falls != fallsAtTakeOff_) pendingFlips_ = 0;  // it crashed on landing
    if (pendingFlips_ > 0 && now - landedAt_ >= kLandingCheck) {
        flips_ += pendingFlips_;
        if (flipText) flipText->setText(flipWords(pendingFlips_));
        game::show(flipCaption, true);
        cancelScheduled("FlipOff");
        schedule("FlipOff", kFlipShown);
        pendingFlips_ = 0;
    }
    const double pitch = pitchOf(rider->object());
    if (!rider->grounded()) {
        if (!inAir_) {
            inAir_ = true;
            airTurn_ = 0;
            fallsAtTakeOff_ = falls;
        } else {
            // remainder takes the short way over the jump at pi: from 3.1 to -3.1 the plain
            // difference is -6.2, but about 0.083 is added.
            airTurn_ += std::remainder(pitch - lastPitch_, kTurn);
        }
        if (falls != fallsAtTakeOff_) airTurn_ = 0, fallsAtTakeOff_ = falls;  // put back: a new flight
    } else if (inAir_) {
        inAir_ = false;
        const double slack = kFlipSlackDegrees * std::numbers::pi / 180;
        // The cast drops the fraction, so 350 degrees would be 0 turns without slack and is 1 with
        // 10 degrees of it. abs lets front and back flips count alike.
        const int turns = static_cast<int>((std::abs(airTurn_) + slack) / kTurn);
        if (turns > 0 && falls == fallsAtTakeOff_) {
            pendingFlips_ = turns;
            landedAt_ = now;
        }
    }
    lastPitch_ = pitch;
}

void RideRecorder::onDestroy() {
    // A ride still open when the recorder goes away is kept as quit.
    if (riding()) end(game::RideEnd::Quit);
    // onWake lets the newest recorder take the slot, so this one clears it only while it still
    // holds it.
    if (instance().get() == this) instance() = nullptr;
}

void RideRecorder::SplitOff() { game::show(splitPanel, false); }
void RideRecorder::FlipOff() { game::show(flipCaption, false); }

void RideRecorder::describe(sb::Describe<RideRecorder>& d) {
    using R = RideRecorder;
    d.field("splitPanel", &R::splitPanel)
        .field("splitTime", &R::splitTime)
        .field("splitDiff", &R::splitDiff)
        .field("flipCaption", &R::flipCaption)
        .field("flipText", &R::flipText)
        .field("finishTime", &R::finishTime)
        .field("medalText", &R::medalText)
        .field("bestText", &R::bestText)
        .field("medalTimes", &R::medalTimes);
    d.staticField("instance", &RideRecorder::instance);
    // schedule and cancelScheduled use these names as strings, so a rename must be made in both
    // places.
    d.op("SplitOff", &R::SplitOff).op("FlipOff", &R::FlipOff);
}

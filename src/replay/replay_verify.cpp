/*
 * Decides whether a replay's bytes give the same ride when played in a fresh game here. The
 * constructor decodes them, compares builds and starts the playback; any failure there settles the
 * answer before a frame is played. step() then plays a batch of frames at a time until the
 * recording is used up or the ride departs from it, and compare() names the first difference. The
 * answer is stored, so later calls return it again. The playback has a world of its own, and the
 * caller's world is made current again after each stretch of work.
 */
#include "replay/replay_verify.h"

#include <optional>

#include <fmt/format.h>

#include "replay/log_printer.h"
#include "replay/replay_playback.h"
#include "startup/content_paths.h"

namespace app {

namespace {

std::string describeEnd(const RideEnd& e) {
    if (!e.over) return "not over";
    if (e.finished) return fmt::format("finished in {:.3f} s", e.seconds);
    return fmt::format("lost ({}) after {:.3f} s", e.reason, e.seconds);
}

// Whether the playback has already gone otherwise than recorded: the state hash of its last
// frame differs, or is one more than the recording has (the earlier ones were looked at after
// their own frames), or it pressed what it could not. The poses are compared at the end: a
// hash a second bounds what a playback that went otherwise costs.
bool wentOtherwise(const Replay& recorded, const RidePlayer& player) {
    const auto& got = player.observer().hashes();
    const auto& want = recorded.hashes;
    // The size test comes first and guards the index: with 3 recorded hashes and 4 played, the
    // answer is yes without reading want[3].
    return got.size() > want.size() || (!got.empty() && got.back() != want[got.size() - 1]) || !player.problem().empty();
}

// Returns the first difference found, or empty when all agree. Hashes go first, then poses, frames
// and the end, so the reason points to where the ride parted rather than to what followed from it.
std::string compare(const Replay& recorded, const RidePlayer& player) {
    const RideObserver& played = player.observer();
    const auto& want = recorded.hashes;
    const auto& got = played.hashes();
    // Hash 0 is the state after 1 s, hence i + 1. Only the shared length is compared here; a
    // difference in count is reported after it.
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        if (want[i] != got[i]) return fmt::format("the state differs from the recording after {} s of game time", i + 1);
    if (want.size() != got.size()) return fmt::format("the playback gave {} state hashes; the recording has {}", got.size(), want.size());
    const auto& poses = played.poses();
    for (std::size_t i = 0; i < std::min(poses.size(), recorded.poses.size()); ++i)
        if (poses[i] != recorded.poses[i])
            return fmt::format("the bike is elsewhere than recorded {:.1f} s into the ride", double(i) * sb::replay::kPoseSeconds);
    if (poses.size() != recorded.poses.size())
        return fmt::format("the playback gave {} bike poses; the recording has {}", poses.size(), recorded.poses.size());
    // Must stay after the comparisons above: a playback stopped early by a differing hash also has
    // frames left, and would otherwise be described as a ride that ended.
    if (player.framesPlayed() < recorded.frames.size())
        return fmt::format("the ride ended on playback after {} of the recording's {} frames", player.framesPlayed(),
                           recorded.frames.size());
    if (played.end() != recorded.end)
        return fmt::format("the ride {} on playback; the recording says {}", describeEnd(played.end()), describeEnd(recorded.end));
    return {};
}

}  // namespace

// Tested before a game is started, so that a replay made with other content gets a plain reason.
// Levels are capped at 20 even where the content holds more: with 25 present, index 20 is still
// turned away.
std::string setupProblem(const RideSetup& setup, const std::filesystem::path& contentDir) {
    ContentCounts counts = contentCounts(contentDir);
    if (setup.level.index < 0 || setup.level.index >= std::min(20, counts.levels))
        return fmt::format("it rides level {}; this game has levels 1 to {}", setup.level.number(), std::min(20, counts.levels));
    if (setup.bike < 0 || setup.bike >= counts.bikes)
        return fmt::format("it rides bike {}; this game has bikes 0 to {}", setup.bike, counts.bikes - 1);
    return {};
}

// The order of the members matters. The playback's player needs the replay to outlive it, and
// members are destroyed last to first, so the playback goes first and the replay after it.
struct SteppedVerify::Playing {
    std::vector<std::uint8_t> bytes;
    Replay replay;
    ReplayCheck check;
    std::optional<LogPrinter> printer;
    Playback playback;
};

SteppedVerify::SteppedVerify(std::vector<std::uint8_t> bytes, VerifyOptions options) : playing_(std::make_unique<Playing>()) {
    Playing& p = *playing_;
    p.bytes = std::move(bytes);
    DecodedReplay decoded = decodeReplay(p.bytes);
    if (!decoded.ok()) {
        p.check.reason = decoded.problem;
        done_ = p.check;
        return;
    }
    // The replay is moved to its lasting place on the heap before the playback starts, because the
    // player goes on using it.
    p.replay = std::move(decoded.replay);
    p.check.setup = p.replay.setup;
    p.check.recorded = p.replay.end;
    if (std::string mismatch = sb::replay::buildMismatch(p.replay.start); !mismatch.empty()) {
        p.check.reason = mismatch;
        done_ = p.check;
        return;
    }
    // Set up before the game starts, so that the lines logged during its start are printed too.
    if (options.printLog) p.printer.emplace(true);
    sb::World* caller = sb::World::currentOrNull();
    p.playback = startPlayback(p.replay, options.contentDir);
    if (caller) caller->makeCurrent();
    if (!p.playback.error.empty()) {
        p.check.reason = p.playback.error;
        done_ = p.check;
    }
}

// Defined here because Playing is a complete type only in this file, and unique_ptr needs that to
// delete it.
SteppedVerify::~SteppedVerify() = default;

// Plays at most the given number of frames and returns nothing while more remain. Asking for 0
// frames only tests whether the playback is over.
std::optional<ReplayCheck> SteppedVerify::step(int frames, sb::World* caller) {
    if (done_) return done_;
    Playback& playback = playing_->playback;
    const Replay& replay = playing_->replay;
    // Asked before every frame, so the ride stops at the first hash that differs instead of
    // running to its end.
    auto playing = [&] { return playback.player->framesLeft() && !wentOtherwise(replay, *playback.player); };
    for (int i = 0; i < frames && playing(); ++i) playback.world->frame(playback.player->nextStep());
    if (caller) caller->makeCurrent();
    if (playing()) return std::nullopt;
    ReplayCheck& check = playing_->check;
    check.replayed = playback.player->observer().end();
    check.gameSeconds = playback.world->gameTime();
    check.framesPlayed = playback.player->framesPlayed();
    // Input that could not be pressed takes precedence as the reason: any later difference would
    // only follow from it.
    check.reason = playback.player->problem();
    check.impossibleInput = !check.reason.empty();
    if (check.reason.empty()) check.reason = compare(replay, *playback.player);
    check.verdict = check.reason.empty() ? ReplayVerdict::Reproduces : ReplayVerdict::Differs;
    // The check lives inside playing_, so it must be copied out before the reset below destroys
    // it.
    done_ = check;
    playing_.reset();  // the playback's game ends here
    return done_;
}

// Runs the stepped check to its end in one call. A step allows 1 << 20 = 1048576 frames; a longer
// replay simply takes another turn of the loop.
ReplayCheck verifyReplay(std::span<const std::uint8_t> bytes, const VerifyOptions& options) {
    SteppedVerify verify(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), options);
    for (;;)
        if (std::optional<ReplayCheck> check = verify.step(1 << 20)) return *check;
}

std::string describeCheck(const ReplayCheck& check) {
    std::string ride = fmt::format("level {} on bike {}", check.setup.level.number(), check.setup.bike);
    switch (check.verdict) {
        case ReplayVerdict::Reproduces:
            return fmt::format("reproduces: {} {}, every state hash and bike pose matches", ride, describeEnd(check.replayed));
        case ReplayVerdict::Differs:
            return fmt::format("does not reproduce: {}: {}", ride, check.reason);
        // A refusal names no ride, since the bytes may not have decoded and the setup would then
        // mean nothing.
        case ReplayVerdict::Refused:
            break;
    }
    return "refused: " + check.reason;
}

}  // namespace app

/*
 * Judges a replay in two stages that share one form of refusal. screenReplay decodes the bytes and
 * checks build, setup and ending without riding; checkRun repeats that screening, then plays the
 * replay through the game and maps the game's verdict to an outcome. A replay that fails the
 * screening is never ridden.
 */
#include "board/verify/run_check.h"

#include <algorithm>
#include <mutex>

#include "replay/replay_verify.h"

namespace board {

namespace {

// The format version a file names, when it begins with a replay's mark.
std::optional<std::uint16_t> formatVersionOf(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t mark = sizeof sb::replay::kMark;
    // The length is tested first, so the comparison and the two version bytes after the mark stay
    // within the input.
    if (bytes.size() < mark + 2 || !std::equal(std::begin(sb::replay::kMark), std::end(sb::replay::kMark), bytes.begin(),
                                               [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }))
        return std::nullopt;
    // Low byte first: bytes 2 and 1 give 2 + 256 = 258.
    return std::uint16_t(bytes[mark] | (bytes[mark + 1] << 8));
}

}  // namespace

Screened screenReplay(std::span<const std::uint8_t> bytes, const std::filesystem::path& content) {
    Screened out;
    app::DecodedReplay decoded = app::decodeReplay(bytes);
    if (!decoded.ok()) {
        // A file of another format version does not decode here, so its version is read separately
        // to tell it from a damaged one.
        auto version = formatVersionOf(bytes);
        bool otherVersion = version && *version != sb::replay::kFormatVersion;
        out.refusal = Refusal{otherVersion ? "another-version" : "damaged", decoded.problem};
        return out;
    }
    out.replay = std::move(decoded.replay);
    const app::Replay& r = out.replay;
    // The first check that fails names the refusal: a replay from another build is reported as
    // that, even if its setup would be wrong here too.
    if (std::string mismatch = sb::replay::buildMismatch(r.start); !mismatch.empty()) {
        out.refusal = Refusal{"another-version", mismatch};
    } else if (std::string problem = app::setupProblem(r.setup, content); !problem.empty()) {
        out.refusal = Refusal{"impossible-input", problem};
    } else if (!r.end.over || !r.end.finished) {
        out.refusal = Refusal{"impossible-input", "the replay's ride did not finish its level; a board ranks finished rides"};
    }
    return out;
}

bool cleanRide(const app::Replay& replay) {
    return replay.end.falls == 0 && std::none_of(replay.frames.begin(), replay.frames.end(), [](const sb::replay::FrameInput& f) {
               return (f.flags & sb::replay::FrameInput::kBackToCheckpoint) != 0;
           });
}

RunOutcome checkRun(std::span<const std::uint8_t> bytes, const std::filesystem::path& content) {
    RunOutcome out;
    Screened screened = screenReplay(bytes, content);
    if (screened.refusal) {
        out.refusal = *screened.refusal;
        return out;
    }
    // One mutex for the whole process, shared by all callers; the screening above runs outside it.
    static std::mutex oneRideAtATime;
    std::lock_guard lock(oneRideAtATime);
    app::ReplayCheck check = app::verifyReplay(bytes, {content});
    out.gameSeconds = check.gameSeconds;
    switch (check.verdict) {
        case app::ReplayVerdict::Reproduces:
            out.verified = true;
            break;
        case app::ReplayVerdict::Refused:
            out.refusal = Refusal{"impossible-input", check.reason};
            break;
        case app::ReplayVerdict::Differs:
            // Differs covers two cases: input the game does not allow, and a ride that was played
            // through but came out otherwise.
            out.refusal = Refusal{check.impossibleInput ? "impossible-input" : "hashes-differ", check.reason};
            break;
    }
    return out;
}

}  // namespace board

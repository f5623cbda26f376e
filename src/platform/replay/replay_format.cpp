/*
 * Turns a Recording into the bytes of a replay file and back. Encoding writes the body first and
 * then frames it with a mark, a format version, a length and a checksum; decoding checks that
 * frame from the outside in before it reads the body. writeBody and readBody must agree on the
 * order and width of each field, since nothing in the bytes says what comes next. Inside the body,
 * readers throw CutShort or Malformed, and decodeRecording turns these into a problem text for its
 * caller. The last functions judge whether a recording's length and build fit the ride and this
 * game.
 */
#include "platform/replay/replay_format.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/world.h"
#include "platform/replay/replay_bytes.h"

namespace sb::replay {

namespace {

constexpr std::size_t kPreamble = sizeof(kMark) + 2 + 4;  // mark, version, body length
constexpr std::size_t kTrailer = 4;                       // CRC-32
// Two hours of frames at 240 a second: beyond any recording (paused ones included), and small
// enough that a short file cannot ask for much memory or playing time.
constexpr std::uint64_t kMostFrames = 2ull * 3600 * 240;

// A column of the frames, run-length coded: the number of runs, then each run's length and
// its value's difference from the run before (analogue inputs move by small steps).
template <class Get>
void writeColumn(ByteWriter& w, const std::vector<FrameInput>& frames, Get get) {
    // Values 0, 0, 5, 5, 5, 3 make the runs (2, 0), (3, 5), (1, 3), written as 3, then 2 and +0, 3
    // and +5, 1 and -2. The first difference is taken from 0, as the reader also starts there.
    std::vector<std::pair<std::uint64_t, std::int64_t>> runs;
    for (const FrameInput& f : frames) {
        std::int64_t v = get(f);
        if (!runs.empty() && runs.back().second == v)
            ++runs.back().first;
        else
            runs.push_back({1, v});
    }
    w.varint(runs.size());
    std::int64_t previous = 0;
    for (auto [length, value] : runs) {
        w.varint(length);
        w.signedVarint(value - previous);
        previous = value;
    }
}

// Reads what writeColumn wrote into frames that already have their final number: the column does
// not carry that number itself but is checked against it. `lowest` and `highest` bound the values,
// and `set` may narrow them because they are checked first.
template <class Set>
void readColumn(ByteReader& r, std::vector<FrameInput>& frames, std::int64_t lowest, std::int64_t highest, Set set) {
    std::uint64_t runs = r.count(frames.size());
    std::size_t at = 0;
    std::int64_t value = 0;
    for (std::uint64_t i = 0; i < runs; ++i) {
        // Held to the frames still uncovered, so the loop that sets them cannot run past the end:
        // with 10 frames and 7 covered, a run of 4 is refused.
        std::uint64_t length = r.count(frames.size() - at);
        std::int64_t change = r.signedVarint();
        if (change < lowest - highest || change > highest - lowest) throw Malformed("a change out of range in " + r.partName());
        value += change;
        if (length == 0) throw Malformed("an empty run in " + r.partName());
        if (value < lowest || value > highest)
            throw Malformed(fmt::format("a value of {} in {} (from {} to {})", value, r.partName(), lowest, highest));
        for (std::uint64_t k = 0; k < length; ++k) set(frames[at++], value);
    }
    // Runs that stop early would leave the last frames with values nobody recorded.
    if (at != frames.size()) throw Malformed(fmt::format("{} covers {} of {} frames", r.partName(), at, frames.size()));
}

// One flag of the frames: its value in the first frame, then the lengths of the runs, each
// run the other value than the one before.
void writeFlag(ByteWriter& w, const std::vector<FrameInput>& frames, std::uint8_t flag) {
    // Flags 1, 1, 0, 0, 0, 1 are written as a first value of 1, a count of 3 and the lengths 2, 3,
    // 1. The first frame opens a run although it equals `on`, hence the test for an empty list;
    // without frames, the first value and the count are both 0.
    std::vector<std::uint64_t> runs;
    bool first = !frames.empty() && (frames.front().flags & flag), on = first;
    for (const FrameInput& f : frames) {
        bool v = f.flags & flag;
        if (!runs.empty() && v == on)
            ++runs.back();
        else
            runs.push_back(1);
        on = v;
    }
    w.u8(first ? 1 : 0);
    w.varint(runs.size());
    for (std::uint64_t length : runs) w.varint(length);
}

// Only sets bits and clears none, so the flags can be read one after another into the same frames,
// and a frame's bit must be clear beforehand.
void readFlag(ByteReader& r, std::vector<FrameInput>& frames, std::uint8_t flag) {
    std::uint8_t first = r.u8();
    if (first > 1) throw Malformed("a first value other than 0 or 1 in " + r.partName());
    bool on = first == 1;
    std::uint64_t runs = r.count(frames.size());
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < runs; ++i, on = !on) {
        std::uint64_t length = r.count(frames.size() - at);
        // An empty run would flip the value without covering a frame; writeFlag makes none.
        if (length == 0) throw Malformed("an empty run in " + r.partName());
        for (std::uint64_t k = 0; k < length; ++k, ++at)
            if (on) frames[at].flags |= flag;
    }
    if (at != frames.size()) throw Malformed(fmt::format("{} covers {} of {} frames", r.partName(), at, frames.size()));
}

// Clocks a game can reach: real time within the ceiling, game time no further on than real
// time (no time scale runs faster than real time), the frame count within its ceiling, and
// the steps no longer than the clock and the fixed step allow.
void checkJoinedClocks(const SessionJoin& j) {
    // Expects readings already known to be finite and not negative, as readBody sees to: a NaN
    // would pass each of these comparisons.
    const ClockReading& c = j.clocks;
    if (c.realTime > kMostClockSeconds)
        throw Malformed(
            fmt::format("a real time of {} s where the recording joined the game (at most {} s)", c.realTime, kMostClockSeconds));
    if (c.gameTime > c.realTime)
        throw Malformed(
            fmt::format("a game time of {} s where the recording joined the game, ahead of its real time of {} s", c.gameTime, c.realTime));
    if (c.frame > kMostClockFrames)
        throw Malformed(fmt::format("a frame count of {} where the recording joined the game (at most {})", c.frame, kMostClockFrames));
    if (j.loadStep > Clock::kMaxRealStep || c.fixedStepDebt > World::kFixedStep)
        throw Malformed("a step out of range where the recording joined");
}

// The poses: each part as its difference from where the two poses before would have put it
// (a followed body moves smoothly, so these stay small).
struct PoseParts {
    // 64 bits wide because the guess, twice the last pose less the one before, can leave the
    // 32-bit range that a pose's own values keep to.
    std::int64_t part[3];
};
PoseParts partsOf(const Pose& p) { return {{p.z, p.y, p.pitch}}; }

void writeBody(ByteWriter& w, const Recording& recording) {
    const RecordingStart& s = recording.start;
    w.text(s.gameVersion);
    w.text(s.buildKind);
    w.block(recording.gameSetup);
    w.fixed(s.seed, 8);
    w.u8(s.joined ? 1 : 0);
    if (s.joined) {
        const ClockReading& c = s.joined->clocks;
        // The bits of each double are stored, not a rounded decimal, so the clocks come back
        // exactly. The reader takes these five in the same order, loadStep last.
        for (double v : {c.realTime, c.gameTime, c.timeScale, c.fixedStepDebt, s.joined->loadStep})
            w.fixed(std::bit_cast<std::uint64_t>(v), 8);
        w.varint(c.frame);
        w.varint(s.joined->sessionValues.size());
        for (const SessionValue& v : s.joined->sessionValues) {
            w.text(v.name);
            w.signedVarint(v.value);
        }
        const FrameInput& in = s.joined->input;
        w.u8(in.throttle);
        w.u8(in.brake);
        w.signedVarint(in.lean);
        w.u8(in.flags);
    }

    // The number of frames comes before the columns and flags, which are all checked against it
    // when read.
    w.varint(recording.frames.size());
    writeColumn(w, recording.frames, [](const FrameInput& f) { return f.stepTicks; });
    writeColumn(w, recording.frames, [](const FrameInput& f) { return f.throttle; });
    writeColumn(w, recording.frames, [](const FrameInput& f) { return f.brake; });
    writeColumn(w, recording.frames, [](const FrameInput& f) { return f.lean; });
    writeFlag(w, recording.frames, FrameInput::kBoost);
    writeFlag(w, recording.frames, FrameInput::kBackToCheckpoint);

    w.varint(recording.hashes.size());
    for (std::uint64_t h : recording.hashes) w.fixed(h, 8);

    w.varint(recording.poses.size());
    // Both start at zero, on the reader's side too. Heights of 100, 110 and 121 are written as
    // 100, -90 and 1: the first whole, the second against a guess of 200, the third against 220 -
    // 100 = 120.
    PoseParts before{}, last{};
    for (const Pose& p : recording.poses) {
        PoseParts now = partsOf(p);
        for (int k = 0; k < 3; ++k) w.signedVarint(now.part[k] - (2 * last.part[k] - before.part[k]));
        before = last;
        last = now;
    }

    w.block(recording.gameNotes);
}

// Checks the range while the value is still 64 bits wide; narrowed first, a value out of range
// would wrap into a believable one.
std::int32_t poseValue(std::int64_t v, const char* what) {
    if (v < INT32_MIN || v > INT32_MAX) throw Malformed(std::string("a pose's ") + what + " out of range");
    return std::int32_t(v);
}

// Reads the fields in the order writeBody put them down. The part is named ahead of each stretch
// so that an exception from the reader says where the bytes went wrong. Counts are checked before
// anything is resized by them.
Recording readBody(ByteReader& r) {
    Recording recording;
    r.part("the recording's start");
    RecordingStart& s = recording.start;
    s.gameVersion = r.text();
    s.buildKind = r.text();
    r.part("the game's setup");
    recording.gameSetup = r.block();
    r.part("the recording's start");
    s.seed = r.fixed(8);
    r.part("where the recording joined the game");
    std::uint8_t joined = r.u8();
    if (joined > 1) throw Malformed("a join flag other than 0 or 1");
    if (joined) {
        SessionJoin j;
        double v[5];
        for (double& d : v) {
            d = std::bit_cast<double>(r.fixed(8));
            // Eight bytes can hold any double, so infinities, NaN and negative times are turned
            // away before checkJoinedClocks compares them.
            if (!std::isfinite(d) || d < 0) throw Malformed("a clock reading that is not a time");
        }
        // The frame count lies after all five doubles in the bytes, so it can be read here but no
        // earlier.
        j.clocks = {v[0], v[1], v[2], v[3], r.varint()};
        j.loadStep = v[4];
        checkJoinedClocks(j);
        j.sessionValues.resize(r.count(64));
        for (SessionValue& v : j.sessionValues) {
            v.name = r.text();
            v.value = r.signedVarint();
        }
        r.part("the riding input where the recording joined the game");
        j.input.throttle = r.u8();
        j.input.brake = r.u8();
        std::int64_t lean = r.signedVarint();
        // Tested before the cast to eight bits, where 256 would turn into 0 and pass.
        if (lean < -kLeanSteps || lean > kLeanSteps)  // throttle and brake: a byte holds only steps
            throw Malformed("a riding input out of range where the recording joined");
        j.input.lean = std::int8_t(lean);
        j.input.flags = r.u8();
        if (j.input.flags > (FrameInput::kBoost | FrameInput::kBackToCheckpoint))
            throw Malformed("riding flags other than boost and the way back where the recording joined");
        s.joined = std::move(j);
    }

    r.part("the frames");
    // Gives the frames their final number before the columns fill them in, at most 2 * 3600 * 240
    // = 1,728,000.
    recording.frames.resize(r.count(kMostFrames));
    r.part("the frames' steps");
    readColumn(r, recording.frames, 1, kMostStepTicks, [](FrameInput& f, std::int64_t v) { f.stepTicks = std::uint16_t(v); });
    r.part("the throttle");
    readColumn(r, recording.frames, 0, kThrottleSteps, [](FrameInput& f, std::int64_t v) { f.throttle = std::uint8_t(v); });
    r.part("the brake");
    readColumn(r, recording.frames, 0, kThrottleSteps, [](FrameInput& f, std::int64_t v) { f.brake = std::uint8_t(v); });
    r.part("the lean");
    readColumn(r, recording.frames, -kLeanSteps, kLeanSteps, [](FrameInput& f, std::int64_t v) { f.lean = std::int8_t(v); });
    r.part("the boost");
    readFlag(r, recording.frames, FrameInput::kBoost);
    r.part("the way back to the checkpoint");
    readFlag(r, recording.frames, FrameInput::kBackToCheckpoint);

    r.part("the state hashes");
    // A hash takes 8 bytes, so a count the remaining bytes cannot hold is refused before memory is
    // set aside for it.
    recording.hashes.resize(r.count(r.left() / 8));
    for (std::uint64_t& h : recording.hashes) h = r.fixed(8);

    r.part("the poses");
    // Each pose takes at least 3 bytes, one for each part's varint: 30 bytes left allow no more
    // than 10 poses.
    recording.poses.resize(r.count(r.left() / 3));
    PoseParts before{}, last{};
    for (Pose& p : recording.poses) {
        PoseParts now;
        for (int k = 0; k < 3; ++k) {
            std::int64_t change = r.signedVarint();
            // Differences between 32-bit poses and their guesses stay within about 2^33, so this
            // bound refuses none of them, and it keeps the sum below from overflowing. poseValue
            // then holds the result to 32 bits before it serves the next guess.
            if (change < -(std::int64_t(1) << 40) || change > (std::int64_t(1) << 40)) throw Malformed("a pose out of range");
            now.part[k] = 2 * last.part[k] - before.part[k] + change;
        }
        p.z = poseValue(now.part[0], "position along the course");
        p.y = poseValue(now.part[1], "height");
        p.pitch = poseValue(now.part[2], "pitch");
        before = last;
        last = now;
    }

    r.part("the game's notes");
    recording.gameNotes = r.block();
    if (r.left() != 0) throw Malformed(fmt::format("{} bytes follow the game's notes", r.left()));
    return recording;
}

}  // namespace

// Works a byte at a time through a table built on the first call, whose entries hold the effect of
// eight single-bit steps. The register starts as all ones, so leading zero bytes change the
// result, and is inverted at the end; no bytes at all give 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length and the checksum cover the body alone, not the mark, the version or the length
// itself. decodeRecording relies on this same layout, and on kPreamble and kTrailer matching it.
std::vector<std::uint8_t> framedRecording(std::span<const std::uint8_t> body) {
    ByteWriter file;
    for (char c : kMark) file.u8(std::uint8_t(c));
    file.fixed(kFormatVersion, 2);
    file.fixed(body.size(), 4);
    file.append(body);
    file.fixed(crc32(body), 4);
    // bytes() returns a reference, so without the move the whole file would be copied.
    return std::move(file.bytes());
}

std::vector<std::uint8_t> encodeRecording(const Recording& recording) {
    ByteWriter body;
    writeBody(body, recording);
    return framedRecording(body.bytes());
}

// Reports a bad file through `problem` instead of letting the reader's CutShort and Malformed out.
// The checks run from the cheapest and most telling inwards, so a file that is no replay is called
// that and not damaged. The recording is assigned only once readBody has come through to the end.
DecodedRecording decodeRecording(std::span<const std::uint8_t> bytes) {
    DecodedRecording out;
    if (bytes.size() < sizeof(kMark) || std::memcmp(bytes.data(), kMark, sizeof(kMark)) != 0) {
        out.problem = "not a replay: it does not begin with a replay's mark";
        return out;
    }
    if (bytes.size() > kMostFileBytes) {
        out.problem = fmt::format("not a replay: {} bytes is more than any ride takes (at most {})", bytes.size(), kMostFileBytes);
        return out;
    }
    if (bytes.size() < kPreamble) {
        out.problem = "cut short: it ends before its format version and length";
        return out;
    }
    ByteReader head(bytes.subspan(sizeof(kMark)), "the preamble");
    auto version = std::uint16_t(head.fixed(2));
    // Judged before the length and the checksum, so a replay of another version is named as such
    // and its remaining bytes are not read by this version's layout.
    if (version != kFormatVersion) {
        out.problem = fmt::format("a replay of format version {}; this game reads version {}", version, kFormatVersion);
        return out;
    }
    std::uint64_t length = head.fixed(4);
    std::size_t have = bytes.size() - kPreamble;
    // For a body of 100 bytes, 104 must follow the preamble: with 90 the file is cut short, with
    // 110 there are 6 too many. The length is 64 bits wide here but was read from 4 bytes, so
    // adding the trailer cannot overflow.
    if (have < length + kTrailer) {
        out.problem = fmt::format("cut short: it holds {} of its {} bytes", bytes.size(), kPreamble + length + kTrailer);
        return out;
    }
    if (have > length + kTrailer) {
        out.problem = fmt::format("damaged: {} bytes follow its end", have - length - kTrailer);
        return out;
    }
    auto body = bytes.subspan(kPreamble, std::size_t(length));
    ByteReader tail(bytes.subspan(kPreamble + std::size_t(length)), "the checksum");
    // Compared before the body is parsed, so changed bytes are reported as such and not as some
    // odd field. A match says only that the bytes are those that were framed, so readBody still
    // checks its values.
    if (std::uint32_t(tail.fixed(4)) != crc32(body)) {
        out.problem = "damaged: its checksum does not match its contents";
        return out;
    }
    try {
        ByteReader r(body, "the recording's start");
        out.recording = readBody(r);
    } catch (const CutShort& e) {
        out.problem = std::string("damaged: ") + e.what();
    } catch (const Malformed& e) {
        out.problem = std::string("damaged: ") + e.what();
    }
    return out;
}

std::uint64_t stepTicksOf(const std::vector<FrameInput>& frames) {
    std::uint64_t ticks = 0;
    for (const FrameInput& f : frames) ticks += f.stepTicks;
    return ticks;
}

// Returns an empty text if the frames fit. Both tests are needed: many very short steps add up to
// little time yet are still many frames to play. A ride of 60 s may have at most 14,400.
std::string framesBeyond(const std::vector<FrameInput>& frames, double mostSeconds) {
    double seconds = double(stepTicksOf(frames)) / kTicksPerSecond;
    if (seconds > mostSeconds) return fmt::format("its frames last {:.1f} s, longer than its ride may ({:.1f} s)", seconds, mostSeconds);
    if (double(frames.size()) > mostSeconds * 240)
        return fmt::format("{} frames, more than 240 a second of the {:.1f} s its ride may last", frames.size(), mostSeconds);
    return {};
}

std::string thisGameVersion() { return STUNTBIKE_GAME_VERSION; }
std::string thisBuildKind() { return STUNTBIKE_BUILD_KIND; }

// Empty if version and kind both match exactly; the version is compared first, so it is the one
// named when both differ.
std::string buildMismatch(const RecordingStart& setup) {
    if (setup.gameVersion != thisGameVersion())
        return fmt::format("recorded by game version {}; this is version {}", setup.gameVersion, thisGameVersion());
    if (setup.buildKind != thisBuildKind())
        return fmt::format("recorded by a build of another kind ({}); this build is {}", setup.buildKind, thisBuildKind());
    return {};
}

}  // namespace sb::replay

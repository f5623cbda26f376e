/*
 * Packs a ride's setup and notes into two byte blocks inside the engine's recording, and reads
 * them back. Each writer has a reader that takes the fields in the same order and widths, so a
 * change to one needs the same change in the other. Decoding fills in the engine's parts first,
 * then the setup, then the notes, whose button presses are checked against the frame count.
 * Malformed blocks end as text in the result's problem.
 */
#include "replay/ride_replay.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "platform/replay/replay_bytes.h"
#include "replay/ride_limits.h"

namespace app {

namespace {

using sb::replay::ByteReader;
using sb::replay::ByteWriter;
using sb::replay::CutShort;
using sb::replay::Malformed;

constexpr std::uint64_t kMostPresses = 100000;

std::vector<std::uint8_t> setupBytes(const RideSetup& s) {
    ByteWriter w;
    w.varint(std::uint64_t(s.level.index));
    w.varint(std::uint64_t(s.bike));
    w.varint(std::uint64_t(s.flow));
    return std::move(w.bytes());
}

// Presses are stored as distances from the one before, which requires them in frame order: frames
// 10, 10 and 25 are written as 10, 0 and 15.
std::vector<std::uint8_t> notesBytes(const Replay& replay) {
    ByteWriter w;
    w.varint(replay.presses.size());
    std::uint32_t previous = 0;
    for (const ButtonPress& p : replay.presses) {
        w.varint(p.frame - previous);
        previous = p.frame;
        w.text(p.button);
    }
    const RideEnd& e = replay.end;
    // A finished ride gives 3, a lost one 1 and a recording that stopped early 0.
    w.u8(std::uint8_t((e.over ? 1 : 0) | (e.finished ? 2 : 0)));
    // The raw bits of the double bring the time back exactly, with no rounding.
    w.fixed(std::bit_cast<std::uint64_t>(e.seconds), 8);
    w.varint(std::uint64_t(e.falls));
    w.text(e.reason);
    return std::move(w.bytes());
}

int smallInt(ByteReader& r, int most) { return int(r.count(std::uint64_t(most))); }

void readSetup(ByteReader& r, RideSetup& s) {
    s.level.index = smallInt(r, 1000);
    s.bike = smallInt(r, 1000);
    s.flow = smallInt(r, 1);
    if (r.left() != 0) throw Malformed(fmt::format("{} bytes follow the ride's setup", r.left()));
}

void readNotes(ByteReader& r, Replay& replay) {
    r.part("the button presses");
    replay.presses.resize(r.count(kMostPresses));
    std::uint64_t frame = 0;
    for (ButtonPress& p : replay.presses) {
        frame += r.varint();
        // The frames must already be in the replay here; with none, any press is refused.
        if (frame >= replay.frames.size()) throw Malformed("a button press after the last frame");
        p.frame = std::uint32_t(frame);
        p.button = r.text(1024);
    }

    r.part("the ride's end");
    std::uint8_t flags = r.u8();
    if (flags > 3) throw Malformed("unknown flags in the ride's end");
    replay.end.over = flags & 1;
    replay.end.finished = flags & 2;
    replay.end.seconds = std::bit_cast<double>(r.fixed(8));
    replay.end.falls = smallInt(r, 1000000);
    replay.end.reason = r.text();
    // Eight raw bytes can hold NaN, which a plain comparison with 0 would let through.
    if (!std::isfinite(replay.end.seconds) || replay.end.seconds < 0) throw Malformed("a ride time that is not a time");
    if (r.left() != 0) throw Malformed(fmt::format("{} bytes follow the ride's end", r.left()));
}

}  // namespace

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    return sb::replay::encodeRecording(
        {replay.start, setupBytes(replay.setup), replay.frames, replay.hashes, replay.poses, notesBytes(replay)});
}

DecodedReplay decodeReplay(std::span<const std::uint8_t> bytes) {
    DecodedReplay out;
    sb::replay::DecodedRecording d = sb::replay::decodeRecording(bytes);
    if (!d.ok()) {
        out.problem = std::move(d.problem);
        return out;
    }
    sb::replay::Recording& r = d.recording;
    Replay& replay = out.replay;
    replay.start = std::move(r.start);
    replay.frames = std::move(r.frames);
    replay.hashes = std::move(r.hashes);
    replay.poses = std::move(r.poses);
    try {
        ByteReader setup(r.gameSetup, "the ride's setup");
        readSetup(setup, replay.setup);
        ByteReader notes(r.gameNotes, "the game's notes");
        readNotes(notes, replay);
    } catch (const CutShort& e) {
        out.problem = std::string("damaged: ") + e.what();
    } catch (const Malformed& e) {
        out.problem = std::string("damaged: ") + e.what();
    }
    // The limits are checked only on a replay that parsed in full.
    if (out.ok())
        if (std::string problem = rideLimitsProblem(replay); !problem.empty()) out.problem = "damaged: " + problem;
    // A half-filled replay is dropped, so a caller gets a whole one or an empty one.
    if (!out.ok()) out.replay = {};
    return out;
}

}  // namespace app

// The replay file: the engine's recording keeps the game's two blocks as they are, a ride's
// replay (the recording with the game's setup and notes in those blocks) reads back the same,
// and what is not a whole replay of this format is refused with a message that names what is
// wrong, in the engine's parts or the game's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/replay/replay_bytes.h"
#include "platform/replay/replay_format.h"
#include "replay/ride_replay.h"

namespace {

using namespace sb::replay;
using app::DecodedReplay;
using app::decodeReplay;
using app::encodeReplay;
using app::Replay;

Replay sampleReplay() {
    Replay r;
    r.start = {thisGameVersion(), thisBuildKind(), 77, {}};
    r.setup = {game::LevelIndex::ofNumber(4), 2, 1};
    for (int i = 0; i < 500; ++i) {
        FrameInput f;
        f.stepTicks = i % 7 == 0 ? 45 : 40;
        f.throttle = std::uint8_t(i < 300 ? 255 : 0);
        f.brake = std::uint8_t(i > 450 ? 128 : 0);
        f.lean = std::int8_t((i % 50) - 25);
        f.flags = std::uint8_t((i % 3 == 0 ? FrameInput::kBoost : 0) | (i == 200 ? FrameInput::kBackToCheckpoint : 0));
        r.frames.push_back(f);
    }
    r.presses = {{10, "PausePanel/Resume"}, {10, "Canvas/Pause"}, {499, "WinPanel/Next"}};
    r.hashes = {1, 0xffffffffffffffffull, 0x123456789abcdefull};
    for (int i = 0; i < 60; ++i) r.poses.push_back({i * 2500 - 40, 1200 - i * i, (i * 37) % 3600 - 1800});
    r.end = {true, true, 8.0 + 1.0 / 3, "", 2};
    return r;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
    Replay r = sampleReplay();
    DecodedReplay d = decodeReplay(encodeReplay(r));
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_EQ(d.replay.start, r.start);
    EXPECT_EQ(d.replay.setup, r.setup);
    EXPECT_EQ(d.replay.frames, r.frames);
    EXPECT_EQ(d.replay.presses, r.presses);
    EXPECT_EQ(d.replay.hashes, r.hashes);
    EXPECT_EQ(d.replay.poses, r.poses);
    EXPECT_EQ(d.replay.end, r.end);
}

TEST(ReplayFormat, TheGamesBlocksReadBackAsTheyWereWritten) {
    Recording r;
    r.start = {thisGameVersion(), thisBuildKind(), 5, {}};
    r.gameSetup = {0, 0xff, 7};
    r.frames.resize(3, FrameInput{40, 0, 0, 0, 0});
    r.gameNotes.assign(300, 0x80);  // bytes no varint reader would take: the engine does not read them
    DecodedRecording d = decodeRecording(encodeRecording(r));
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_EQ(d.recording.gameSetup, r.gameSetup);
    EXPECT_EQ(d.recording.gameNotes, r.gameNotes);
    EXPECT_EQ(d.recording.frames, r.frames);
}

TEST(ReplayFormat, ARideThatJoinedARunningGameReadsBackWithWhereTheGameStood) {
    Replay r = sampleReplay();
    r.start.joined = SessionJoin{{412.25, 377.5, 0.8, 1.0 / 240, 24731},
                                 1.0 / 60,
                                 {{"Level.won", 0}, {"Level.falls", 1}, {"Tips.shown", -3}, {"Tips.seen", 400}, {"Ads.pause", 1}},
                                 {0, 255, 3, -90, FrameInput::kBoost}};
    DecodedReplay d = decodeReplay(encodeReplay(r));
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_EQ(d.replay.start, r.start);
    EXPECT_EQ(d.replay.frames, r.frames);
    struct Case {
        std::function<void(SessionJoin&)> change;
        std::string problem;
    };
    const Case cases[] = {
        {[](SessionJoin& j) { j.loadStep = 3; }, "damaged: a step out of range where the recording joined"},  // longer than any frame
        {[](SessionJoin& j) { j.input.lean = -128; }, "damaged: a riding input out of range where the recording joined"},
        {[](SessionJoin& j) { j.input.flags = 4; }, "damaged: riding flags other than boost and the way back where the recording joined"},
        // Clocks no game reaches: far on (a frame's step would no longer move them), game time
        // ahead of real time, more frames than a thousand a second, more debt than a fixed step.
        {[](SessionJoin& j) { j.clocks.realTime = j.clocks.gameTime = std::ldexp(1.0, 60); },
         "damaged: a real time of 1.152921504606847e+18 s where the recording joined the game (at most 2592000 s)"},
        {[](SessionJoin& j) { j.clocks.gameTime = 500; },
         "damaged: a game time of 500 s where the recording joined the game, ahead of its real time of 412.25 s"},
        {[](SessionJoin& j) { j.clocks.frame = std::uint64_t(1) << 40; },
         "damaged: a frame count of 1099511627776 where the recording joined the game (at most 2592000000)"},
        {[](SessionJoin& j) { j.clocks.fixedStepDebt = 1.0 / 100; }, "damaged: a step out of range where the recording joined"},
    };
    for (const Case& c : cases) {
        Replay bad = r;
        c.change(*bad.start.joined);
        EXPECT_EQ(decodeReplay(encodeReplay(bad)).problem, c.problem);
    }
    // A frame's step is no longer than the clock takes (a quarter of a second).
    Replay longStep = r;
    longStep.frames[7].stepTicks = kMostStepTicks + 1;
    EXPECT_EQ(decodeReplay(encodeReplay(longStep)).problem, "damaged: a value of 601 in the frames' steps (from 1 to 600)");
}

TEST(ReplayFormat, AnEmptyRecordingReadsBack) {
    Replay r;
    r.start = {thisGameVersion(), thisBuildKind(), 1, {}};
    DecodedReplay d = decodeReplay(encodeReplay(r));
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_TRUE(d.replay.frames.empty());
    EXPECT_FALSE(d.replay.end.over);
}

std::vector<std::uint8_t> withBody(std::vector<std::uint8_t> file, const std::function<void(std::vector<std::uint8_t>&)>& change) {
    // Changes the body and puts a matching checksum after it: a well-formed file with bad contents.
    std::vector<std::uint8_t> body(file.begin() + 14, file.end() - 4);
    change(body);
    return framedRecording(body);
}

// A file of one frame written by hand, up to its lean: everything before it well-formed.
std::vector<std::uint8_t> handMade(std::int64_t lean, std::uint64_t leanRun = 1) {
    ByteWriter body;
    body.text(thisGameVersion());
    body.text(thisBuildKind());
    body.block(std::vector<std::uint8_t>{2, 0, 0});  // the game's setup: level 3, bike 0, the controller flow
    body.fixed(1, 8);
    body.u8(0);      // began with the game
    body.varint(1);  // frames
    for (std::int64_t first : {40, 0, 0}) {
        body.varint(1);
        body.varint(1);
        body.signedVarint(first);
    }
    body.varint(1);
    body.varint(leanRun);
    body.signedVarint(lean);
    return framedRecording(body.bytes());
}

TEST(ReplayFormat, WhatIsNotAWholeReplayIsRefusedSayingWhatIsWrong) {
    const std::vector<std::uint8_t> good = encodeReplay(sampleReplay());
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    auto otherVersion = good;
    otherVersion[8] = 9;
    std::string text = "level 3 finished in 30.7 s\n";
    auto longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"a text file", {text.begin(), text.end()}, "not a replay: it does not begin with a replay's mark"},
        {"nothing", {}, "not a replay: it does not begin with a replay's mark"},
        {"only the mark", {good.begin(), good.begin() + 8}, "cut short: it ends before its format version and length"},
        {"cut in the middle",
         {good.begin(), good.begin() + long(good.size() / 2)},
         "cut short: it holds " + std::to_string(good.size() / 2) + " of its " + std::to_string(good.size()) + " bytes"},
        {"cut before its checksum",
         {good.begin(), good.end() - 2},
         "cut short: it holds " + std::to_string(good.size() - 2) + " of its " + std::to_string(good.size()) + " bytes"},
        {"a byte changed", flipped, "damaged: its checksum does not match its contents"},
        {"a byte too many", longer, "damaged: 1 bytes follow its end"},
        {"another format version", otherVersion, "a replay of format version 9; this game reads version 5"},
        {"a body that stops in the game's notes", withBody(good, [](auto& b) { b.resize(b.size() - 30); }),
         "damaged: a count of 61 in the game's notes (at most 32)"},
        {"a body that stops in the poses", withBody(good, [](auto& b) { b.resize(b.size() - 62 - 30); }),  // the notes are 1 + 61 bytes
         "damaged: a count of 60 in the poses (at most 52)"},
        {"a lean out of range", handMade(200), "damaged: a value of 200 in the lean (from -127 to 127)"},
        {"a run past the last frame", handMade(0, 2), "damaged: a count of 2 in the lean (at most 1)"},
    };
    for (const Case& c : cases) {
        DecodedReplay d = decodeReplay(c.bytes);
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_EQ(d.problem, c.problem) << c.what;
    }
}

// The game's blocks are its own to read: a recording whose frames, hashes and poses read well
// is still refused when its setup or notes do not, with the game's part named.
TEST(ReplayFormat, WhatTheGamesBlocksDoNotHoldIsRefusedSayingWhatIsWrong) {
    const Replay good = sampleReplay();
    struct Case {
        const char* what;
        std::function<void(Recording&)> change;
        std::string problem;
    };
    const Case cases[] = {
        {"a flow the game lacks",
         [](Recording& r) {
             r.gameSetup = {3, 2, 2};
         },
         "damaged: a count of 2 in the ride's setup (at most 1)"},
        {"a setup cut short", [](Recording& r) { r.gameSetup = {3}; }, "damaged: it ends in the middle of the ride's setup"},
        {"a byte after the setup", [](Recording& r) { r.gameSetup.push_back(0); }, "damaged: 1 bytes follow the ride's setup"},
        {"a press after the last frame", [](Recording& r) { r.frames.resize(400); }, "damaged: a button press after the last frame"},
        {"no end", [](Recording& r) { r.gameNotes.resize(r.gameNotes.size() - 11); }, "damaged: it ends in the middle of the ride's end"},
        {"a byte after the end", [](Recording& r) { r.gameNotes.push_back(0); }, "damaged: 1 bytes follow the ride's end"},
    };
    DecodedRecording whole = decodeRecording(encodeReplay(good));
    ASSERT_TRUE(whole.ok()) << whole.problem;
    for (const Case& c : cases) {
        Recording bad = whole.recording;
        c.change(bad);
        DecodedReplay d = decodeReplay(encodeRecording(bad));
        EXPECT_EQ(d.problem, c.problem) << c.what;
        EXPECT_TRUE(d.replay.frames.empty()) << c.what;  // nothing of a refused replay is handed on
    }
}

TEST(ReplayFormat, AReplayOfAnotherGameVersionOrBuildKindIsNamedAsSuch) {
    RecordingStart s = sampleReplay().start;
    EXPECT_EQ(buildMismatch(s), "");
    RecordingStart older = s;
    older.gameVersion = "0.0.1";
    EXPECT_EQ(buildMismatch(older), "recorded by game version 0.0.1; this is version " + thisGameVersion());
    RecordingStart other = s;
    other.buildKind = "Clang-16 Debug aarch64";
    EXPECT_EQ(buildMismatch(other), "recorded by a build of another kind (Clang-16 Debug aarch64); this build is " + thisBuildKind());
}

}  // namespace

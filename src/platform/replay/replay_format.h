#pragma once
// A recording of a game, as it is kept in a file: what the player's devices gave each frame
// (run-length coded), the real step of each frame, the state hash after each whole second of
// game time, a followed body's pose every tenth of a second (what a ghost shows), and two
// blocks of bytes that belong to the game: what it set up to be played, and what else it
// noted of the play (its own reader and writer give them their meaning). docs/replays.md
// describes the bytes.
//
// A file holds:
//   mark "SBRIDE" 0x1A 0x0A | format version (u16) | body length (u32) | body | CRC-32 of body (u32)
// integers little-endian; the body is a sequence of varints, texts and columns (docs/replays.md).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace sb::replay {

inline constexpr char kMark[8] = {'S', 'B', 'R', 'I', 'D', 'E', '\x1a', '\n'};
// Raised whenever the body's layout changes; a reader refuses every other version.
inline constexpr std::uint16_t kFormatVersion = 5;
// Frame steps are whole ticks of 1/2400 s (1/60, 1/120, 1/50, 1/30 s are all whole ticks).
inline constexpr int kTicksPerSecond = 2400;
// The longest step a frame takes (the clock's own limit), in ticks.
inline constexpr int kMostStepTicks = int(Clock::kMaxRealStep * kTicksPerSecond);
// Where a recording joins a running game, its clocks read no more than thirty days of real
// time since the game's start and a thousand frames a second of it: far beyond any session,
// and small enough that a frame's step still moves the clocks by whole ticks (near 2^60 s a
// step would not move game time at all).
inline constexpr double kMostClockSeconds = 30.0 * 24 * 3600;
inline constexpr std::uint64_t kMostClockFrames = std::uint64_t(kMostClockSeconds) * 1000;
// The poses are this far apart in game time of the recording.
inline constexpr double kPoseSeconds = 0.1;
// No recording comes near this; bigger files are refused before they are read.
inline constexpr std::size_t kMostFileBytes = 1 << 20;
// Analogue inputs are kept in these many steps each way.
inline constexpr int kThrottleSteps = 255;  // 0 to 1
inline constexpr int kLeanSteps = 127;      // -1 to 1

// One frame: its real step and the riding input (sb::RidingInput) as the frame left it.
struct FrameInput {
    std::uint16_t stepTicks = 0;
    std::uint8_t throttle = 0;  // of kThrottleSteps
    std::uint8_t brake = 0;     // of kThrottleSteps
    std::int8_t lean = 0;       // of kLeanSteps
    std::uint8_t flags = 0;     // kBoost | kBackToCheckpoint
    static constexpr std::uint8_t kBoost = 1, kBackToCheckpoint = 2;
    friend bool operator==(const FrameInput&, const FrameInput&) = default;
};

// A followed body at one moment: its place along (z) and up (y) in millimetres, and its pitch
// (turn about the x axis) in tenths of a degree.
struct Pose {
    std::int32_t z = 0, y = 0, pitch = 0;
    friend bool operator==(const Pose&, const Pose&) = default;
};

// A recording that joined a running game begins where the game stood: its clocks before the
// frame at whose end the recorded scene came in, that frame's real step, the game's session
// values then (each by the name the game gives it), and the riding input as that frame left it
// (the new scene's first physics steps read it before the first recorded frame writes its own).
// A playback sets a fresh game so, plays that frame, sets that input, and goes on.
struct SessionValue {
    std::string name;  // as the game names it
    std::int64_t value = 0;
    friend bool operator==(const SessionValue&, const SessionValue&) = default;
};

struct SessionJoin {
    ClockReading clocks;
    double loadStep = 0;
    std::vector<SessionValue> sessionValues;
    FrameInput input;  // its step unused
    friend bool operator==(const SessionJoin&, const SessionJoin&) = default;
};

// What a recording needs before its first frame, besides what the game set up.
struct RecordingStart {
    std::string gameVersion;            // the game that recorded it
    std::string buildKind;              // compiler, build type, sanitizers: recordings repeat on the same kind only
    std::uint64_t seed = 1;             // the world's random source (reseeded with it on joining a game)
    std::optional<SessionJoin> joined;  // none: the recording began with the game
    friend bool operator==(const RecordingStart&, const RecordingStart&) = default;
};

struct Recording {
    RecordingStart start;
    std::vector<std::uint8_t> gameSetup;  // the game's bytes on what was set up to be played
    std::vector<FrameInput> frames;
    std::vector<std::uint64_t> hashes;    // after the frames in which each whole second of game time passed
    std::vector<Pose> poses;              // from the recording's start, every kPoseSeconds
    std::vector<std::uint8_t> gameNotes;  // the game's bytes on what else it noted of the play
};

std::vector<std::uint8_t> encodeRecording(const Recording& recording);
// A file around an encoded body: the mark, this format's version, the body's length, the body
// and its checksum (what encodeRecording writes around the recording it encodes).
std::vector<std::uint8_t> framedRecording(std::span<const std::uint8_t> body);

// A file's bytes read back, or why they cannot be: "not a replay: ...", "a replay of format
// version 3; this game reads version 4", "damaged: ...", "cut short: ...".
struct DecodedRecording {
    Recording recording;
    std::string problem;  // empty when the bytes were a whole recording
    bool ok() const { return problem.empty(); }
};
DecodedRecording decodeRecording(std::span<const std::uint8_t> bytes);

// The frames' real time in ticks, and why the frames are more than a ride of at most
// `mostSeconds` of real time takes (their steps add up to more, or there are more than 240 a
// second of it), or empty. The game says how long its rides may last.
std::uint64_t stepTicksOf(const std::vector<FrameInput>& frames);
std::string framesBeyond(const std::vector<FrameInput>& frames, double mostSeconds);

// This build's game version and kind, as a recording names them.
std::string thisGameVersion();
std::string thisBuildKind();
// Why this build cannot play the recording back frame for frame, or empty when it can.
std::string buildMismatch(const RecordingStart& start);

}  // namespace sb::replay

#pragma once
// A recorded ride, as it is kept in a file: what the bike read each frame (run-length coded),
// the real step of each frame, the button presses the ride took, the state hash after each
// whole second of game time, the rider's bike every tenth of a second of the ride (what a
// ghost shows), and how the ride ended. docs/replays.md describes the bytes.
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
inline constexpr std::uint16_t kFormatVersion = 4;
// Frame steps are whole ticks of 1/2400 s (1/60, 1/120, 1/50, 1/30 s are all whole ticks).
inline constexpr int kTicksPerSecond = 2400;
// The ghost's poses are this far apart in game time of the ride.
inline constexpr double kPoseSeconds = 0.1;
// No ride comes near this; bigger files are refused before they are read.
inline constexpr std::size_t kMostFileBytes = 1 << 20;
// Analogue inputs are kept in these many steps each way.
inline constexpr int kThrottleSteps = 255;  // 0 to 1
inline constexpr int kLeanSteps = 127;      // -1 to 1

// One frame: its real step and what the bike read in it.
struct FrameInput {
    std::uint16_t stepTicks = 0;
    std::uint8_t throttle = 0;  // of kThrottleSteps
    std::uint8_t brake = 0;     // of kThrottleSteps
    std::int8_t lean = 0;       // of kLeanSteps
    std::uint8_t flags = 0;     // kBoost | kBackToCheckpoint
    static constexpr std::uint8_t kBoost = 1, kBackToCheckpoint = 2;
    friend bool operator==(const FrameInput&, const FrameInput&) = default;
};

// A button pressed by the player's devices in a frame's input phase (pause, resume, restart).
struct ButtonPress {
    std::uint32_t frame = 0;  // index into frames
    std::string button;       // its object's path of names from its root ("Canvas/Controls/PauseButton")
    friend bool operator==(const ButtonPress&, const ButtonPress&) = default;
};

// The rider's bike at one moment: position along and up the course in millimetres, and its
// pitch (turn about the x axis) in tenths of a degree.
struct BikePose {
    std::int32_t z = 0, y = 0, pitch = 0;
    friend bool operator==(const BikePose&, const BikePose&) = default;
};

// A recording that joined a running game (a ride started from the menus) begins where the game
// stood: its clocks before the frame at whose end the gameplay scene came in, that frame's real
// step, the game session's values then (its level flags and switches, each by its name), and
// the riding input as that frame left it (the new scene's
// first physics steps read it before the ride's first frame writes its own). A playback sets
// a fresh game so, plays that frame, sets that input, and goes on.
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

struct RideSetup {
    std::string gameVersion;  // the game that recorded it
    std::string buildKind;    // compiler, build type, sanitizers: replays repeat on the same kind only
    int level = 1;            // 1 to 20, as the player sees it
    int bike = 0;             // 0 first
    int flow = 0;             // 0 the level controller's, 1 the rider trigger's
    std::uint64_t seed = 1;   // the world's random source (reseeded with it on joining a game)
    std::optional<SessionJoin> joined;  // none: the recording began with the game
    friend bool operator==(const RideSetup&, const RideSetup&) = default;
};

struct RideEnd {
    bool over = false;       // the ride reached an end (else the recording stopped first)
    bool finished = false;   // over and finished (not lost)
    double seconds = 0;      // the ride's time: game time from its start to its end
    std::string reason;      // why it was lost
    int falls = 0;
    friend bool operator==(const RideEnd&, const RideEnd&) = default;
};

struct Replay {
    RideSetup setup;
    std::vector<FrameInput> frames;
    std::vector<ButtonPress> presses;   // in frame order
    std::vector<std::uint64_t> hashes;  // after the frames in which each whole second of game time passed
    std::vector<BikePose> poses;        // from the ride's start, every kPoseSeconds
    RideEnd end;
};

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// A file around an encoded body: the mark, this format's version, the body's length, the body
// and its checksum (what encodeReplay writes around the replay it encodes).
std::vector<std::uint8_t> framedReplay(std::span<const std::uint8_t> body);

// A file's bytes read back, or why they cannot be: "not a replay: ...", "a replay of format
// version 3; this game reads version 1", "damaged: ...", "cut short: ...".
struct DecodedReplay {
    Replay replay;
    std::string problem;  // empty when the bytes were a whole replay
    bool ok() const { return problem.empty(); }
};
DecodedReplay decodeReplay(std::span<const std::uint8_t> bytes);

// This build's game version and kind, as a recording names them.
std::string thisGameVersion();
std::string thisBuildKind();
// Why this build cannot play the recording back frame for frame, or empty when it can.
std::string buildMismatch(const RideSetup& setup);

}  // namespace sb::replay

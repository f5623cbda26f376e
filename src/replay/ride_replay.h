#pragma once
// A ride's replay: the engine's recording (the frames' steps and riding input, the state
// hashes, the bike's poses, where the recording joined the game) with what the game keeps in
// the recording's own two blocks: the ride's setup (level, bike, level flow) and its notes
// (the buttons pressed, how the ride ended). docs/replays.md describes the bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/replay/replay_format.h"
#include "shared/LevelIndex.h"

namespace app {

struct RideSetup {
    game::LevelIndex level;  // 0 to 19
    int bike = 0;            // 0 first
    int flow = 0;            // 0 the level controller's, 1 the rider trigger's
    friend bool operator==(const RideSetup&, const RideSetup&) = default;
};

// A button pressed by the player's devices in a frame's input phase (pause, resume, restart).
struct ButtonPress {
    std::uint32_t frame = 0;  // index into frames
    std::string button;       // its object's path of names from its root ("Canvas/Controls/PauseButton")
    friend bool operator==(const ButtonPress&, const ButtonPress&) = default;
};

struct RideEnd {
    bool over = false;      // the ride reached an end (else the recording stopped first)
    bool finished = false;  // over and finished (not lost)
    double seconds = 0;     // the ride's time: game time from its start to its end, counted in the frames' ticks (RideClock)
    std::string reason;     // why it was lost
    int falls = 0;
    friend bool operator==(const RideEnd&, const RideEnd&) = default;
};

struct Replay {
    sb::replay::RecordingStart start;  // game version, build kind, seed, where it joined the game
    RideSetup setup;
    std::vector<sb::replay::FrameInput> frames;
    std::vector<ButtonPress> presses;     // in frame order
    std::vector<std::uint64_t> hashes;    // after the frames in which each whole second of game time passed
    std::vector<sb::replay::Pose> poses;  // the bike's chassis from the ride's start, every kPoseSeconds
    RideEnd end;
};

// What a recording of a ride begins with (the recorder names this build's game version and
// kind).
struct RideBeginning {
    sb::replay::RecordingStart start;
    RideSetup setup;
};

std::vector<std::uint8_t> encodeReplay(const Replay& replay);

// A file's bytes read back, or why they cannot be: the recording's problems
// (sb::replay::decodeRecording), or "damaged: ..." naming the part of the game's blocks.
struct DecodedReplay {
    Replay replay;
    std::string problem;  // empty when the bytes were a whole replay
    bool ok() const { return problem.empty(); }
};
DecodedReplay decodeReplay(std::span<const std::uint8_t> bytes);

}  // namespace app

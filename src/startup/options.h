#pragma once
// The command line of the stuntbike executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class LevelFlow { Controller, Rider };

// A fixed-input rider: keys held down from the moment the bike answers them to the ride's end.
enum class HeldKeys { None, Throttle, ThrottleAndBoost };

// The content/ folder of the source tree, where the game's content is unless a run is told
// otherwise.
std::filesystem::path builtInContentFolder();

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    std::uint64_t seed = 1;
    double seconds = 6;  // how long a headless run without a ride lasts

    // Testers start a ride directly; -1 means "as the saved game says".
    int level = -1;                        // level number as the player sees it, 1 to 20
    int bike = -1;                         // bike index, 0 first
    bool autoplay = false;                 // a bot rides: the riding bot, or the human-like rider
    bool humanRider = false;               // --autoplay human: the human-like rider rides instead of the riding bot
    HeldKeys held = HeldKeys::None;        // --autoplay hold:...: fixed keys held through the ride instead
    double reaction = 0.25;                // the human-like rider's reaction delay, seconds
    std::vector<std::string> ignoredTips;  // loading-screen tips the human-like rider rides against
    bool printLog = false;                 // a bot ride prints the game's log lines as they come
    LevelFlow flow = LevelFlow::Controller;
    std::string scene;  // start at this scene of the build list instead of the first

    std::string screenshot;  // write one picture of the run to this PNG and stop
    double at = 1;           // game seconds into the run for the screenshot
    int width = 1280, height = 720;

    bool debugDraw = false;  // show the authoring debug drawing over the game
    bool allAds = false;     // testers: the remote configuration that turns every ad placement on

    bool checkScenes = false;
    bool checkLayout = false;  // the layout check over sceneDir
    std::string sceneDir = "content/scenes";
    std::string record;          // write the ride (from --level N) to this replay file
    std::string replay;          // play this replay file back instead of riding
    bool verify = false;         // with --headless --replay: say whether the ride reproduces
    bool importReplays = false;  // verify and take in the data folder's replays/import/, then stop
    bool boardSync = false;      // send what waits for the board, print the board's standings, then stop
    bool worldGhost = false;     // ride --level N against the board's world best (its verified replay)

    std::string script;  // a QA script to play headless
    // The folder of the game's content, settled where the options are made: the command line
    // settles --content, else $STUNTBIKE_CONTENT, else the built-in one (settledContentFolder);
    // options made in code have the built-in one unless they say otherwise. Every run reads
    // this, and nothing after the parser looks at the environment.
    std::filesystem::path contentDir = builtInContentFolder();
    std::string scenesDir;  // more scene files (test fixtures), loadable by name
};

// Parses argv; returns an exit code when the program should stop (help, bad usage).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app

/*
 * Turns the command line into an Options in three stages. CLI11 writes the plain values straight
 * into it while it parses, with validators refusing bad single values. Rules that need several
 * options or the content folder are checked next, and throw the same kind of error as the parser,
 * so that bad usage has one way out. The fields derived from words, such as the rider and the
 * flow, are filled in last and only when nothing was refused.
 */
#include "startup/options.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "startup/content_paths.h"

namespace app {

namespace {

// The longest run the command line asks for: a day of game time is more than any test needs.
constexpr double kMostSeconds = 24 * 60 * 60;
// The game's level list holds twenty levels, however many courses the content has.
constexpr int kMostLevels = 20;
// Room kept in a data folder's path for the names of the files the game writes inside it.
constexpr std::size_t kFileNameRoom = 64;

// A number of seconds from `low` (included or not) to kMostSeconds: NaN, infinities and
// absurd lengths are refused with the option's name.
CLI::Validator seconds(double low, bool lowIncluded) {
    // CLI11 takes an empty string from a validator as acceptance and anything else as the message
    // to show. The bounds are captured by value because the lambda outlives this call.
    return CLI::Validator(
        [low, lowIncluded](std::string& text) -> std::string {
            double v = 0;
            try {
                std::size_t used = 0;
                v = std::stod(text, &used);
                // std::stod stops at the first character it cannot use, so "5x" gives 5 with one
                // character used out of two; comparing the lengths refuses it.
                if (used != text.size()) return "not a number: " + text;
            } catch (const std::exception&) {
                // std::stod throws both for text without a number and for one too large for a
                // double; the two get the same message.
                return "not a number: " + text;
            }
            // std::stod also reads "nan" and "inf", hence the isfinite test. With low 0 not
            // included, 0 is refused, 0.5 and 86400 pass, and 86401 is refused.
            bool ok = std::isfinite(v) && (lowIncluded ? v >= low : v > low) && v <= kMostSeconds;
            if (ok) return {};
            return lowIncluded ? fmt::format("{} is not a number of seconds from {} to {}", text, low, kMostSeconds)
                               : fmt::format("{} is not a number of seconds above {} and at most {}", text, low, kMostSeconds);
        },
        "SECONDS");
}

// Why a data folder cannot be used at all, or empty: a path the system refuses to open.
std::string dataDirProblem(const std::string& dir) {
    // Normalising first drops parts such as "a/.." so that they count neither for the length nor
    // for the names.
    std::filesystem::path p = std::filesystem::path(dir).lexically_normal();
    std::error_code ec;
    // A relative folder is measured from the current directory, since the whole path is what has
    // to fit. If that cannot be worked out, the path as given is measured instead.
    std::filesystem::path whole = std::filesystem::absolute(p, ec);
    std::size_t length = (ec ? p : whole).string().size();
    // With Linux's PATH_MAX of 4096, a folder path of 4032 characters passes (4032 + 64 is not
    // above 4096) and one of 4033 is refused.
    if (length + kFileNameRoom > PATH_MAX)
        return fmt::format("the path is {} characters long; this system takes at most {} for a file in it", length,
                           PATH_MAX - kFileNameRoom);
    // A path short enough as a whole can still hold one name that is too long. The message quotes
    // just the first 16 characters of it.
    for (const auto& part : p)
        if (part.string().size() > NAME_MAX)
            return fmt::format("\"{}...\" is a name of {} characters; this system takes at most {}", part.string().substr(0, 16),
                               part.string().size(), NAME_MAX);
    return {};
}

}  // namespace

// An option that is not given leaves its field alone, so `out` should come in with the struct's
// defaults. When an exit code is returned, `out` may be partly filled and its derived fields are
// not yet set, so it is not fit for a run.
std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Stuntbike: motorbike stunt racing"};
    cli.add_flag("--log", out.printLog, "With --autoplay: print the game's log lines as they come");
    cli.add_flag("--headless", out.headless, "Run without a window and print what happens");
    cli.add_option("--data-dir", out.dataDir, "Folder for the saved game (default: the user's data folder)");
    cli.add_option("--seed", out.seed, "Seed of the game's random source");
    cli.add_option("--seconds", out.seconds, "Length of a headless run that is not a ride, in seconds")->check(seconds(0, false));

    auto* level = cli.add_option("--level", out.level, "Start a ride of this level (1 to 20) directly");
    auto* bike = cli.add_option("--bike", out.bike, "Ride this bike (0 first) instead of the one chosen in the garage");
    std::string rider;
    // The value is optional: a bare --autoplay counts as given while `rider` stays empty, which
    // means the riding bot. That is why the code below asks for the option's count and not for its
    // text.
    auto* autoplay = cli.add_option("--autoplay", rider,
                                    "Let a bot ride: the riding bot, or with `human` the human-like rider, or with "
                                    "`hold:throttle` / `hold:throttle+boost` those keys held from the ride's start to its end "
                                    "(docs/riders.md); with --headless --level N, ride once and print the result")
                         ->expected(0, 1)
                         ->check(CLI::IsMember({"bot", "human", "hold:throttle", "hold:throttle+boost"}, CLI::ignore_case))
                         ->type_name("[human|hold:throttle|hold:throttle+boost]");
    auto* reaction = cli.add_option("--reaction", out.reaction, "The human-like rider's reaction delay in seconds (default 0.25)")
                         ->check(CLI::Range(0.0, 2.0));
    // The delimiter splits "landing,boost" into two entries, and each is checked against the list
    // by itself.
    auto* ignore =
        cli.add_option("--ignore-tip", out.ignoredTips, "The human-like rider rides against these loading-screen tips (docs/riders.md)")
            ->delimiter(',')
            ->check(CLI::IsMember({"landing", "wheelie", "throttle", "boost", "way-back"}))
            ->type_name("TIP[,TIP...]");
    std::string flow = "controller";
    cli.add_option("--flow", flow, "Which level flow the gameplay scene runs: controller (default) or rider")
        ->check(CLI::IsMember({"controller", "rider"}, CLI::ignore_case))
        ->type_name("controller|rider");
    cli.add_option("--scene", out.scene, "Start at this scene instead of the first of the build list");

    // The options below that need this one are refused without it, instead of being silently
    // ignored.
    auto* shot = cli.add_option("--screenshot", out.screenshot, "Render offscreen (no display needed) and write a PNG");
    cli.add_option("--at", out.at, "Game seconds into the run at which the screenshot is taken (0: the start scene's first frame)")
        ->check(seconds(0, true))
        ->needs(shot);
    cli.add_option("--width", out.width, "Width of the screenshot in pixels")->check(CLI::Range(16, 8192))->needs(shot);
    cli.add_option("--height", out.height, "Height of the screenshot in pixels")->check(CLI::Range(16, 8192))->needs(shot);

    cli.add_flag("--all-ads", out.allAds,
                 "Testers: fetch the remote configuration that turns every ad placement on (its switches follow it "
                 "from the reading after it was fetched: the main menu's)");
    cli.add_flag("--debug-draw", out.debugDraw, "Show the authoring debug drawing (lines, spheres, boxes) over the game");

    // This check and the layout check write the same folder field; which of them was asked for is
    // told by their counts after parsing.
    auto* check = cli.add_option("--check-scenes", out.sceneDir,
                                 "Check every scene file of DIR (default: content/scenes), print each problem, and exit")
                      ->expected(0, 1)
                      ->type_name("[DIR]");
    auto* layout = cli.add_option("--check-layout", out.sceneDir,
                                  "Check that every panel of every scene file of DIR (default: content/scenes) reads at "
                                  "1280x720, 1920x1080, 800x600 and 640x480, print each problem, and exit")
                       ->expected(0, 1)
                       ->type_name("[DIR]");
    auto* record = cli.add_option("--record", out.record, "Record the ride (of --level N) to this replay file (docs/replays.md)");
    auto* replay = cli.add_option("--replay", out.replay, "Play a replay file back, in the window or with --headless");
    cli.add_flag("--verify", out.verify, "With --headless --replay: tell whether the ride reproduces (exit 0 yes, 1 no, 2 refused)")
        ->needs(replay);
    cli.add_flag("--import-replays", out.importReplays,
                 "Verify the replays in the data folder's replays/import/, keep the faster as best runs, and exit");
    cli.add_flag("--board-sync", out.boardSync,
                 "Send the runs waiting for the board (board.address in settings.json), wait for their verdicts, "
                 "print the player's ranks and the world bests, and exit (docs/board.md)");
    cli.add_flag("--world-ghost", out.worldGhost,
                 "Ride --level N against the world best's ghost: fetched from the board and verified here first");
    // A played-back ride can be neither recorded again nor photographed in the same run; either
    // pair is bad usage.
    replay->excludes(record);
    replay->excludes(shot);
    cli.add_option("--script", out.script, "Play a QA script headless and report its expectations")->check(CLI::ExistingFile);
    // Kept apart from out.contentDir, which already holds the built-in folder: an empty string
    // here shows that --content was not given.
    std::string content;
    cli.add_option("--content", content, "Folder of the game's content (default: the built-in one)")->check(CLI::ExistingDirectory);
    cli.add_option("--scenes", out.scenesDir, "Folder of more scene files a run may load by name")->check(CLI::ExistingDirectory);

    cli.footer(
        "Without a display: --headless [--level N --autoplay] rides without a window;\n"
        "--screenshot FILE --at SECONDS renders offscreen and writes a PNG.");
    try {
        cli.parse(argc, argv);
        // Settled before the level and bike checks, which count what this very folder holds.
        out.contentDir = settledContentFolder(content);
        // A tester's level and bike go into the saved game: only numbers the game's own screens
        // could store there, as many as the content has.
        if (level->count() > 0 || bike->count() > 0) {
            // The content is counted only when a level or bike was given. The options' counts are
            // tested, not the values, so a typed -1 is refused although it equals the default.
            ContentCounts counts = contentCounts(out.contentDir);
            // With 25 courses the limit is 20; with 12 it is 12, and level 13 is refused. With
            // none it is 0, so any level is refused and the message names the missing list.
            int levels = std::min(kMostLevels, counts.levels);
            if (level->count() > 0 && (out.level < 1 || out.level > levels))
                throw CLI::ValidationError("--level", levels > 0 ? fmt::format("{} is not a level from 1 to {}", out.level, levels)
                                                                 : "the content lists no courses (courses/courses.json)");
            // Bikes count from 0, so with 5 bikes the last one accepted is 4.
            if (bike->count() > 0 && (out.bike < 0 || out.bike >= counts.bikes))
                throw CLI::ValidationError("--bike", counts.bikes > 0
                                                         ? fmt::format("{} is not a bike from 0 to {}", out.bike, counts.bikes - 1)
                                                         : "the content lists no bikes (bikes/bikes.json)");
        }
        if (!out.dataDir.empty())
            if (std::string problem = dataDirProblem(out.dataDir); !problem.empty()) throw CLI::ValidationError("--data-dir", problem);
        if (record->count() > 0 && level->count() == 0)
            throw CLI::ValidationError("--record", "a recording starts from a level: add --level N");
        // The parser has already made sure of --replay through needs(); the demand for --headless
        // is made here.
        if (out.verify && !out.headless) throw CLI::ValidationError("--verify", "verification runs without a window: add --headless");
        // Either option is refused with another rider, with a bare --autoplay and without
        // --autoplay at all, since `rider` is then not "human".
        for (auto* own : {reaction, ignore})
            if (own->count() > 0 && CLI::detail::to_lower(rider) != "human")
                throw CLI::ValidationError(own->get_name(), "that is the human-like rider's: add --autoplay human");
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError too: exit() prints the help and returns 0, or
        // prints the error and returns another code. The caller must therefore test whether the
        // optional holds a value, not whether the value is zero.
        return cli.exit(e);
    }
    out.autoplay = autoplay->count() > 0;
    // check() accepts a word in any case but leaves the text as typed, so "Human" is lowered
    // before each comparison.
    out.humanRider = out.autoplay && CLI::detail::to_lower(rider) == "human";
    // At most one of these two lines applies; for the other riders `held` keeps its default, None.
    if (out.autoplay && CLI::detail::to_lower(rider) == "hold:throttle") out.held = HeldKeys::Throttle;
    if (out.autoplay && CLI::detail::to_lower(rider) == "hold:throttle+boost") out.held = HeldKeys::ThrottleAndBoost;
    // The validator has let through two words only, so whatever is not "rider" is "controller".
    out.flow = CLI::detail::to_lower(flow) == "rider" ? LevelFlow::Rider : LevelFlow::Controller;
    out.checkScenes = check->count() > 0;
    out.checkLayout = layout->count() > 0;
    // DIR is optional for both checks, so the field can come out of parsing empty in place of its
    // default.
    if (out.sceneDir.empty()) out.sceneDir = "content/scenes";
    return std::nullopt;
}

}  // namespace app

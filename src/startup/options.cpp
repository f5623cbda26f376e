#include "startup/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Stuntbike: motorbike stunt racing"};
    cli.add_flag("--log", out.printLog, "With --autoplay: print the game's log lines as they come");
    cli.add_flag("--headless", out.headless, "Run without a window and print what happens");
    cli.add_option("--data-dir", out.dataDir, "Folder for the saved game (default: the user's data folder)");
    cli.add_option("--seed", out.seed, "Seed of the game's random source");
    cli.add_option("--seconds", out.seconds, "Length of a headless run that is not a ride, in seconds")->check(CLI::PositiveNumber);

    cli.add_option("--level", out.level, "Start a ride of this level (1 to 20) directly")->check(CLI::Range(1, 20));
    cli.add_option("--bike", out.bike, "Ride this bike (0 first) instead of the one chosen in the garage")->check(CLI::NonNegativeNumber);
    std::string rider;
    auto* autoplay = cli.add_option("--autoplay", rider,
                                    "Let a bot ride: the riding bot, or with `human` the human-like rider (docs/riders.md); "
                                    "with --headless --level N, ride once and print the result")
                         ->expected(0, 1)
                         ->check(CLI::IsMember({"bot", "human"}, CLI::ignore_case))
                         ->type_name("[human]");
    auto* reaction = cli.add_option("--reaction", out.reaction, "The human-like rider's reaction delay in seconds (default 0.25)")
                         ->check(CLI::Range(0.0, 2.0));
    auto* ignore = cli.add_option("--ignore-tip", out.ignoredTips,
                                  "The human-like rider rides against these loading-screen tips (docs/riders.md)")
                       ->delimiter(',')
                       ->check(CLI::IsMember({"landing", "wheelie", "throttle", "boost", "way-back"}))
                       ->type_name("TIP[,TIP...]");
    std::string flow = "controller";
    cli.add_option("--flow", flow, "Which level flow the gameplay scene runs: controller (default) or rider")
        ->check(CLI::IsMember({"controller", "rider"}, CLI::ignore_case))
        ->type_name("controller|rider");
    cli.add_option("--scene", out.scene, "Start at this scene instead of the first of the build list");

    auto* shot = cli.add_option("--screenshot", out.screenshot, "Render offscreen (no display needed) and write a PNG");
    cli.add_option("--at", out.at, "Game seconds into the run at which the screenshot is taken (0: the start scene's first frame)")
        ->check(CLI::NonNegativeNumber)->needs(shot);
    cli.add_option("--width", out.width, "Width of the screenshot in pixels")->check(CLI::Range(16, 8192))->needs(shot);
    cli.add_option("--height", out.height, "Height of the screenshot in pixels")->check(CLI::Range(16, 8192))->needs(shot);

    cli.add_flag("--debug-draw", out.debugDraw, "Show the authoring debug drawing (lines, spheres, boxes) over the game");

    auto* check = cli.add_option("--check-scenes", out.sceneDir,
                                 "Check every scene file of DIR (default: content/scenes), print each problem, and exit")
                      ->expected(0, 1)
                      ->type_name("[DIR]");
    cli.add_option("--script", out.script, "Play a QA script headless and report its expectations")->check(CLI::ExistingFile);
    cli.add_option("--content", out.contentDir, "Folder of the game's content (default: the built-in one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scenes", out.scenesDir, "Folder of more scene files a run may load by name")
        ->check(CLI::ExistingDirectory);

    cli.footer(
        "Without a display: --headless [--level N --autoplay] rides without a window;\n"
        "--screenshot FILE --at SECONDS renders offscreen and writes a PNG.");
    try {
        cli.parse(argc, argv);
        for (auto* own : {reaction, ignore})
            if (own->count() > 0 && CLI::detail::to_lower(rider) != "human")
                throw CLI::ValidationError(own->get_name(), "that is the human-like rider's: add --autoplay human");
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    out.autoplay = autoplay->count() > 0;
    out.humanRider = out.autoplay && CLI::detail::to_lower(rider) == "human";
    out.flow = CLI::detail::to_lower(flow) == "rider" ? LevelFlow::Rider : LevelFlow::Controller;
    out.checkScenes = check->count() > 0;
    if (out.sceneDir.empty()) out.sceneDir = "content/scenes";
    return std::nullopt;
}

}  // namespace app

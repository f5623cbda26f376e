/*
 * Binds command-line options to fields of Options and checks some of their values. CLI11 leaves
 * the field of an absent option untouched, and sceneDir gets its fallback afterwards. An empty
 * result means carry on; a number is the exit code to stop with.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Stuntbike: motorbike stunt racing"};
    cli.add_flag("--headless", out.headless, "Run without a window and print what happens");
    cli.add_option("--data-dir", out.dataDir, "Folder for the saved game (default: the user's data folder)");
    cli.add_option("--seed", out.seed, "Seed of the game's random source");
    cli.add_option("--seconds", out.seconds, "Length of a headless run in seconds")->check(CLI::PositiveNumber);
    auto* check = cli.add_option("--check-scenes", out.sceneDir,
                                 "Check every scene file of DIR (default: content/scenes), print each problem, and exit")
                      ->expected(0, 1)
                      ->type_name("[DIR]");
    cli.add_option("--script", out.script, "Play a QA script headless and report its expectations")->check(CLI::ExistingFile);
    cli.add_option("--content", out.contentDir, "Folder of the game's content (default: the built-in one)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scenes", out.scenesDir, "Folder of more scene files a run may load by name")
        ->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as a ParseError too; exit prints the help and returns 0 for it, and
        // non-zero for a real error.
        return cli.exit(e);
    }
    // The count tells --check-scenes without DIR from no option at all, as sceneDir can be empty
    // in both cases.
    out.checkScenes = check->count() > 0;
    if (out.sceneDir.empty()) out.sceneDir = "content/scenes";
    return std::nullopt;
}

}  // namespace app

/*
 * Takes the replay files waiting in the import folder, plays each one back and moves it to the
 * folder that fits the outcome. Only a reproduced, finished ride reaches the best runs. Each file
 * yields one line of text, with a note added when it could not be moved.
 */
#include "replay/replay_imports.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/preference_store.h"
#include "replay/best_runs.h"
#include "replay/replay_files.h"
#include "replay/replay_verify.h"

namespace app {

namespace {

// Moves the file into the folder under its own name (numbered when taken); empty when moved.
std::string moveInto(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path to = folder / file.filename();
    // With "a.sbreplay" taken it tries "a-1.sbreplay", then "a-2.sbreplay". symlink_status looks
    // at the link itself, so a link that leads nowhere still counts as taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(to, ec)); ++n)
        to = folder / fmt::format("{}-{}{}", file.stem().string(), n, file.extension().string());
    // A failed move is not fatal: the returned note ends the file's line, and the file is met
    // again at the next import.
    std::filesystem::rename(file, to, ec);
    return ec ? fmt::format(" (it stays in the import folder: {})", ec.message()) : std::string();
}

}  // namespace

std::filesystem::path exportFolder(const std::filesystem::path& dataFolder) { return dataFolder / "replays" / "export"; }
std::filesystem::path importFolder(const std::filesystem::path& dataFolder) { return dataFolder / "replays" / "import"; }

// A folder given in the options is returned untested; the default one is used only when no problem
// is found with it.
std::filesystem::path keptDataFolder(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::filesystem::path folder = sb::defaultDataFolder();
    return sb::dataFolderProblem(folder).empty() ? folder : std::filesystem::path();
}

std::vector<std::string> importReplays(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir) {
    std::vector<std::string> lines;
    std::filesystem::path inbox = importFolder(dataFolder);
    std::error_code ec;
    // The list is complete before the first file is moved, as moving files during the iteration
    // could disturb it. Sorting makes the order of offers and lines independent of the file
    // system.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(inbox, ec)) {
        // Plain files only: a link could lead anywhere, and the folders are the import's own.
        if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string name = file.filename().string();
        FileBytes bytes = readReplayFile(file);
        ReplayCheck check;
        if (bytes.problem.empty())
            check = verifyReplay(bytes.bytes, {contentDir, false});
        else
            check.reason = "could not be read";
        if (check.verdict == ReplayVerdict::Reproduces && check.replayed.finished) {
            // The check carries only the verdict and the ends, so the bytes are decoded again for
            // the full replay.
            Replay replay = decodeReplay(bytes.bytes).replay;
            BestRunOffer offer = offerBestRun(dataFolder, replay);
            // An empty line from the offer means that the kept best run stands; the import still
            // counts as done.
            std::string said = !offer.line.empty()
                                   ? offer.line
                                   : fmt::format("verified, {:.2f} s: no faster than the kept best run of level {} on bike {}",
                                                 replay.end.seconds, replay.setup.level.number(), replay.setup.bike);
            lines.push_back(name + ": " + said + moveInto(file, inbox / "done"));
            continue;
        }
        // A ride can reproduce exactly and still be turned away, because it was lost or never
        // ended.
        std::string why = check.verdict == ReplayVerdict::Reproduces ? "the ride it holds did not finish"
                          : check.verdict == ReplayVerdict::Refused  ? check.reason
                                                                     : describeCheck(check);
        lines.push_back(name + " refused: " + why + moveInto(file, inbox / "refused"));
    }
    return lines;
}

}  // namespace app

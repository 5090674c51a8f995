// The sound synthesizer: renders the readable recipes of content-src/audio into the game's clips and its
// cue list under content/Audio, replacing only files whose bytes change.

#include "apps/soundc/SoundBuild.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>

// Passes the parsed command line to one BuildSounds call and turns its report into console lines
// and an exit code: 0 for success, 1 for a failed build or, under --check, for stale files.
int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sounds from their recipes"};
    std::filesystem::path source;
    std::filesystem::path content;
    std::filesystem::path stamp;
    bool check = false;
    app.add_option("source", source, "folder of the sound recipes and cues.json")->required();
    app.add_option("content", content, "the game's content folder")->required();
    app.add_option("--stamp", stamp, "file written after a successful build (for the build system)");
    app.add_flag("--check", check, "write nothing; fail when a content file is out of date");
    // Returns from main itself on a bad command line or --help, so the build below has both
    // required folders.
    CLI11_PARSE(app, argc, argv);

    auto report = soundc::BuildSounds(source, content, check);
    if (!report) {
        fmt::print(stderr, "soundc: {}\n", report.ErrorMessage());
        return 1;
    }
    for (const auto& file : report.Value().written)
        fmt::print("soundc: {} {}\n", check ? "out of date" : "wrote", file);
    fmt::print("soundc: {} files changed, {} unchanged\n", report.Value().written.size(),
               report.Value().unchanged.size());
    // Leaves before the stamp is touched; two stale files, for example, give exit code 1.
    if (check)
        return report.Value().written.empty() ? 0 : 1;
    // Rewritten even when no sound changed, so its modification time still advances.
    if (!stamp.empty())
        std::ofstream(stamp, std::ios::trunc) << "sounds built\n";
    return 0;
}

// Prints benchmark figures beside a committed baseline as ratios, and renews the baseline on request.
// scripts/bench runs it over the JSON files its bench programs write.

#include "apps/benchcompare/BenchCompare.h"

#include "engine/core/Result.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Puts the path into each error, since ReadFigures knows only the document. A file with no usable
// entries is not an error and gives an empty list.
engine::Result<std::vector<benchcompare::Figure>> ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return engine::Error{fmt::format("Failed to read '{}': cannot open it", path)};
    // Parses without exceptions; bad syntax, an empty file included, gives a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded())
        return engine::Error{fmt::format("Failed to read '{}': bad JSON", path)};
    auto figures = benchcompare::ReadFigures(doc);
    if (!figures)
        return engine::Error{fmt::format("Failed to read '{}': {}", path, figures.ErrorMessage())};
    return figures;
}

engine::Status WriteBaseline(const std::string& path, const std::vector<benchcompare::Figure>& figures,
                             const std::string& note) {
    // The text goes to a neighbouring file that is then renamed over the target, so a failed write
    // leaves the old baseline in place. Being in the same folder keeps the rename on one file
    // system.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the buffered text has left it by
        // then.
        std::ofstream out(temporary, std::ios::trunc);
        out << benchcompare::BaselineOf(figures, note).dump(2) << '\n';
        if (!out)
            return engine::Error{fmt::format("Failed to write '{}'", temporary)};
    }
    std::error_code ec;
    // The overload with an error code reports failure through it instead of throwing.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        return engine::Error{fmt::format("Failed to write '{}': {}", path, ec.message())};
    return {};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Prints benchmark figures beside a baseline; ratios above 1 are slower."};
    std::string baselinePath;
    std::string renewPath;
    std::string note;
    std::vector<std::string> results;
    app.add_option("--baseline", baselinePath, "baseline to compare with; a missing file gives no ratios");
    app.add_option("--renew", renewPath, "write these figures as the new baseline to this file");
    app.add_option("--note", note, "how the renewed baseline was made");
    app.add_option("results", results, "Google Benchmark JSON outputs")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    std::vector<benchcompare::Figure> current;
    for (const std::string& path : results) {
        auto figures = ReadFile(path);
        if (!figures) {
            std::fprintf(stderr, "%s\n", figures.ErrorMessage().c_str());
            return 1;
        }
        // The files' figures are joined in argument order, which becomes the row order. Compare
        // rejects a benchmark that appears in two of them.
        current.insert(current.end(), figures.Value().begin(), figures.Value().end());
    }
    // Left empty when no baseline is given or its file does not exist; each row then shows "new"
    // as its ratio.
    std::vector<benchcompare::Figure> baseline;
    // A missing baseline is accepted so that a first run can create one, but a file that exists
    // and cannot be read ends the run.
    if (!baselinePath.empty() && std::filesystem::exists(baselinePath)) {
        auto figures = ReadFile(baselinePath);
        if (!figures) {
            std::fprintf(stderr, "%s\n", figures.ErrorMessage().c_str());
            return 1;
        }
        baseline = std::move(figures).Value();
    } else if (!baselinePath.empty()) {
        std::printf("no baseline at %s yet: scripts/bench --renew-baseline writes one\n",
                    baselinePath.c_str());
    }
    auto rows = benchcompare::Compare(current, baseline);
    if (!rows) {
        std::fprintf(stderr, "%s\n", rows.ErrorMessage().c_str());
        return 1;
    }
    // The table goes to standard output and errors to standard error, so the table can be
    // redirected alone.
    std::fputs(benchcompare::FormatTable(rows.Value()).c_str(), stdout);
    if (renewPath.empty())
        return 0;
    // Comes after the comparison, so the same path can serve as baseline and renewal target: the
    // old figures are already read and printed. The new file holds only this run's figures, so
    // benchmarks that were not run drop out of it.
    if (engine::Status written = WriteBaseline(renewPath, current, note); !written) {
        std::fprintf(stderr, "%s\n", written.ErrorMessage().c_str());
        return 1;
    }
    std::printf("baseline renewed: %zu figures in %s\n", current.size(), renewPath.c_str());
    return 0;
}

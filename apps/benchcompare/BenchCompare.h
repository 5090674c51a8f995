#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace benchcompare {

/// One benchmark's figure: CPU time per iteration, in the benchmark's own unit.
struct Figure {
    std::string name;
    double time = 0.0;
    std::string unit; ///< "ns", "us", "ms" or "s"
};

/// A current figure beside the baseline's figure of the same name.
struct Row {
    Figure figure;
    std::optional<Figure> baseline; ///< none when the baseline lacks the benchmark
    std::optional<double> ratio;    ///< current over baseline time; above 1 is slower
};

/// A ratio at or above this is marked as a slowdown.
inline constexpr double kSlowerRatio = 1.25;
/// A ratio at or below this is marked as a speed-up.
inline constexpr double kFasterRatio = 0.8;

/// The figures of a Google Benchmark JSON document (its --benchmark_out, or a baseline), in their order:
/// the median of repeated runs, else the single run; failed runs are left out. An error names what is
/// missing or wrong.
[[nodiscard]] engine::Result<std::vector<Figure>> ReadFigures(const nlohmann::json& doc);

/// Each current figure beside its baseline, in the current order; times compare across units.
[[nodiscard]] engine::Result<std::vector<Row>> Compare(const std::vector<Figure>& current,
                                                       const std::vector<Figure>& baseline);

/// The table: name, time, baseline time, ratio, and a mark past kSlowerRatio or kFasterRatio.
[[nodiscard]] std::string FormatTable(const std::vector<Row>& rows);

/// A baseline document holding the figures, in the shape ReadFigures reads; the note says how it was made.
[[nodiscard]] nlohmann::json BaselineOf(const std::vector<Figure>& figures, const std::string& note);

} // namespace benchcompare

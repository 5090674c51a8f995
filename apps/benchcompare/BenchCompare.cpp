/*
 * Turns benchmark JSON into one figure per benchmark name, sets current figures against a baseline
 * and lays the result out as text. ReadFigures picks the entry that stands for each name, Compare
 * pairs the figures by name, and FormatTable prints the rows. Figures keep the unit they were
 * measured in; they become nanoseconds only for a ratio or for display. BaselineOf goes the other
 * way, writing figures as a document that ReadFigures accepts. Nothing is kept between calls.
 */
#include "apps/benchcompare/BenchCompare.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string_view>

namespace benchcompare {

namespace {

// Works both as the conversion factor and as the test for a known unit: FigureOf calls it only to
// reject other units.
engine::Result<double> NanosecondsPer(const std::string& unit) {
    if (unit == "ns")
        return 1.0;
    if (unit == "us")
        return 1e3;
    if (unit == "ms")
        return 1e6;
    if (unit == "s")
        return 1e9;
    return engine::Error{fmt::format("unknown time unit '{}'", unit)};
}

// The text at key, or empty when it is absent or not text.
std::string TextAt(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Repeated runs share the run name; their aggregates add a suffix to the name.
std::string NameOf(const nlohmann::json& entry) {
    // With repeats, a median entry may be named "BM_Sort_median" while its run name is "BM_Sort".
    // Using the run name puts it under the same key as its single runs.
    std::string name = TextAt(entry, "run_name");
    return name.empty() ? TextAt(entry, "name") : name;
}

bool IsAggregate(const nlohmann::json& entry) {
    return TextAt(entry, "run_type") == "aggregate";
}

bool IsMedian(const nlohmann::json& entry) {
    return IsAggregate(entry) && TextAt(entry, "aggregate_name") == "median";
}

bool Failed(const nlohmann::json& entry) {
    const auto it = entry.find("error_occurred");
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

engine::Result<Figure> FigureOf(const nlohmann::json& entry, const std::string& name) {
    if (!entry.contains("cpu_time") || !entry["cpu_time"].is_number())
        return engine::Error{fmt::format("benchmark '{}' has no cpu_time", name)};
    if (!entry.contains("time_unit") || !entry["time_unit"].is_string())
        return engine::Error{fmt::format("benchmark '{}' has no time_unit", name)};
    Figure figure{name, entry["cpu_time"].get<double>(), entry["time_unit"].get<std::string>()};
    // Checked here so that a figure from ReadFigures has a unit that Nanoseconds can convert.
    if (auto unit = NanosecondsPer(figure.unit); !unit)
        return engine::Error{fmt::format("benchmark '{}': {}", name, unit.ErrorMessage())};
    return figure;
}

// Writes a time in the unit that puts it between 1 and 1000.
std::string Readable(double nanoseconds) {
    static constexpr const char* kUnits[] = {"ns", "us", "ms", "s"};
    std::size_t unit = 0;
    // Stops at seconds, however large the value. For example, 1234567 ns is divided twice to
    // 1.234567 and printed as "1.235 ms".
    while (unit + 1 < std::size(kUnits) && nanoseconds >= 1000.0) {
        nanoseconds /= 1000.0;
        ++unit;
    }
    // Keeps about four significant digits: 1.235, 12.35, 123.5.
    const int decimals = nanoseconds >= 100.0 ? 1 : nanoseconds >= 10.0 ? 2 : 3;
    return fmt::format("{:.{}f} {}", nanoseconds, decimals, kUnits[unit]);
}

double Nanoseconds(const Figure& figure) {
    // The fallback treats an unknown unit as nanoseconds. It matters only for figures that did not
    // come through ReadFigures.
    return figure.time * NanosecondsPer(figure.unit).ValueOr(1.0);
}

} // namespace

engine::Result<std::vector<Figure>> ReadFigures(const nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains("benchmarks") || !doc["benchmarks"].is_array())
        return engine::Error{"no 'benchmarks' list"};
    const nlohmann::json& entries = doc["benchmarks"];
    // A first pass is needed because the single runs may stand before their median in the list. A
    // failed median is not recorded, so that name falls back to a single run.
    std::set<std::string> withMedian;
    for (const nlohmann::json& entry : entries)
        if (entry.is_object() && IsMedian(entry) && !Failed(entry))
            withMedian.insert(NameOf(entry));
    std::vector<Figure> figures;
    std::set<std::string> taken;
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_object())
            return engine::Error{"a benchmark entry is not an object"};
        const std::string name = NameOf(entry);
        if (name.empty())
            return engine::Error{"a benchmark entry has no name"};
        if (Failed(entry) || taken.contains(name))
            continue;
        // With a median, only the median entry will do; without one, any entry that is not an
        // aggregate. Three repeats plus mean and median thus give one figure, the median.
        const bool wanted = withMedian.contains(name) ? IsMedian(entry) : !IsAggregate(entry);
        if (!wanted)
            continue;
        auto figure = FigureOf(entry, name);
        if (!figure)
            return engine::Error{figure.ErrorMessage()};
        // The first accepted entry wins; later ones of the same name are skipped above.
        taken.insert(name);
        figures.push_back(std::move(figure).Value());
    }
    return figures;
}

engine::Result<std::vector<Row>> Compare(const std::vector<Figure>& current,
                                         const std::vector<Figure>& baseline) {
    std::vector<Row> rows;
    std::set<std::string> seen;
    for (const Figure& figure : current) {
        // Names are unique within one ReadFigures result, but the caller may join several results,
        // where a name can come up again.
        if (!seen.insert(figure.name).second)
            return engine::Error{fmt::format("benchmark '{}' was run twice", figure.name)};
        Row row{figure, std::nullopt, std::nullopt};
        const auto old = std::find_if(baseline.begin(), baseline.end(),
                                      [&](const Figure& b) { return b.name == figure.name; });
        if (old != baseline.end()) {
            row.baseline = *old;
            // A zero baseline time would divide by zero, so the row keeps its baseline but gets no
            // ratio. Otherwise 2 us against 1600 ns gives 2000 / 1600 = 1.25, just enough for the
            // slower mark.
            if (Nanoseconds(*old) > 0.0)
                row.ratio = Nanoseconds(figure) / Nanoseconds(*old);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatTable(const std::vector<Row>& rows) {
    // Starts at the header's own length, so short names or an empty list still leave the columns
    // aligned.
    std::size_t width = std::string_view("benchmark").size();
    for (const Row& row : rows)
        width = std::max(width, row.figure.name.size());
    std::string out =
        fmt::format("{:<{}}  {:>12}  {:>12}  {:>6}\n", "benchmark", width, "time", "baseline", "ratio");
    for (const Row& row : rows) {
        const std::string baseline = row.baseline ? Readable(Nanoseconds(*row.baseline)) : "-";
        const std::string ratio = row.ratio ? fmt::format("{:.2f}", *row.ratio) : "new";
        std::string mark;
        // The mark uses the unrounded ratio: 1.249 prints as 1.25 but gets no mark.
        if (row.ratio && *row.ratio >= kSlowerRatio)
            mark = "  slower";
        else if (row.ratio && *row.ratio <= kFasterRatio)
            mark = "  faster";
        out += fmt::format("{:<{}}  {:>12}  {:>12}  {:>6}{}\n", row.figure.name, width,
                           Readable(Nanoseconds(row.figure)), baseline, ratio, mark);
    }
    return out;
}

nlohmann::json BaselineOf(const std::vector<Figure>& figures, const std::string& note) {
    nlohmann::json entries = nlohmann::json::array();
    // The entries have no run_name or run_type, so ReadFigures takes the name from "name" and
    // treats each as a single run. The note is not read back.
    for (const Figure& figure : figures)
        entries.push_back({{"name", figure.name}, {"cpu_time", figure.time}, {"time_unit", figure.unit}});
    return {{"note", note}, {"benchmarks", std::move(entries)}};
}

} // namespace benchcompare

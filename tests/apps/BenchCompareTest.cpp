/*
 * Tests the benchmark comparison on JSON documents and figures built in memory. ReadFigures turns
 * a document into figures, Compare matches current figures with a baseline by name, FormatTable
 * prints the resulting rows, and BaselineOf writes figures back as a document that ReadFigures
 * accepts. Entry and Aggregate supply records in the form of Google Benchmark's JSON output, so no
 * benchmark has to run.
 */
#include "apps/benchcompare/BenchCompare.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using benchcompare::Figure;

// The record of one plain run. Its only time is cpu_time, so that is where the expected figures
// come from.
nlohmann::json Entry(const std::string& name, double cpu, const std::string& unit) {
    return {{"name", name},
            {"run_name", name},
            {"run_type", "iteration"},
            {"cpu_time", cpu},
            {"time_unit", unit}};
}

nlohmann::json Aggregate(const std::string& name, const std::string& kind, double cpu) {
    // The name carries the kind as a suffix while run_name does not: "BM_Repeated_median" belongs
    // to the run "BM_Repeated", the name the figure is expected to have.
    return {{"name", name + "_" + kind}, {"run_name", name}, {"run_type", "aggregate"},
            {"aggregate_name", kind},    {"cpu_time", cpu},  {"time_unit", "ns"}};
}

TEST(BenchCompareTest, ReadsTheMedianOfRepeatedRunsElseTheSingleRunAndSkipsFailedOnes) {
    nlohmann::json failed = Entry("BM_Broken", 1.0, "ns");
    failed["error_occurred"] = true;
    // The median of 15 differs from the two runs (10 and 30) and from their mean (20), so picking
    // the wrong record shows in the result.
    const nlohmann::json doc = {
        {"benchmarks",
         {Entry("BM_Repeated", 10.0, "ns"), Entry("BM_Repeated", 30.0, "ns"),
          Aggregate("BM_Repeated", "mean", 20.0), Aggregate("BM_Repeated", "median", 15.0),
          Entry("BM_Once", 2.5, "us"), failed}}};
    auto figures = benchcompare::ReadFigures(doc);
    ASSERT_TRUE(figures) << figures.ErrorMessage();
    // Six records give two figures: the four of BM_Repeated fold into one, BM_Once stands alone
    // and the failed run is left out.
    ASSERT_EQ(figures.Value().size(), 2u);
    EXPECT_EQ(figures.Value()[0].name, "BM_Repeated");
    EXPECT_EQ(figures.Value()[0].time, 15.0);
    EXPECT_EQ(figures.Value()[1].name, "BM_Once");
    EXPECT_EQ(figures.Value()[1].time, 2.5);
    EXPECT_EQ(figures.Value()[1].unit, "us");
}

TEST(BenchCompareTest, MalformedDocumentsAreReportedWithWhatIsWrong) {
    // Each document has one defect, and the error must contain the given text, which names the
    // culprit where it has a name.
    const struct {
        nlohmann::json doc;
        const char* says;
    } cases[] = {
        {nlohmann::json::array(), "no 'benchmarks' list"},
        {{{"benchmarks", {Entry("BM_A", 1.0, "fortnights")}}}, "unknown time unit 'fortnights'"},
        {{{"benchmarks", {{{"name", "BM_A"}, {"time_unit", "ns"}}}}}, "'BM_A' has no cpu_time"},
        {{{"benchmarks", {{{"cpu_time", 1.0}, {"time_unit", "ns"}}}}}, "no name"},
    };
    for (const auto& c : cases) {
        auto figures = benchcompare::ReadFigures(c.doc);
        ASSERT_FALSE(figures) << c.doc.dump();
        EXPECT_NE(figures.ErrorMessage().find(c.says), std::string::npos) << figures.ErrorMessage();
    }
}

TEST(BenchCompareTest, RatiosCompareAcrossUnitsAndNewBenchmarksHaveNone) {
    const std::vector<Figure> baseline = {{"BM_Step", 2.0, "us"}, {"BM_Gone", 1.0, "ns"}};
    // 2 us is 2000 ns, so 3000 ns gives a ratio of 1.5, where dividing the bare numbers would give
    // 1500. BM_Gone is only in the baseline and gets no row; BM_New gets a row with no baseline
    // and no ratio.
    const std::vector<Figure> current = {{"BM_Step", 3000.0, "ns"}, {"BM_New", 5.0, "ms"}};
    auto rows = benchcompare::Compare(current, baseline);
    ASSERT_TRUE(rows) << rows.ErrorMessage();
    ASSERT_EQ(rows.Value().size(), 2u);
    ASSERT_TRUE(rows.Value()[0].ratio);
    EXPECT_DOUBLE_EQ(*rows.Value()[0].ratio, 1.5);
    EXPECT_FALSE(rows.Value()[1].baseline);
    EXPECT_FALSE(rows.Value()[1].ratio);

    EXPECT_FALSE(benchcompare::Compare({{"BM_Step", 1.0, "ns"}, {"BM_Step", 2.0, "ns"}}, baseline))
        << "a name run by two programs cannot be told apart in the baseline";
}

TEST(BenchCompareTest, TheTableMarksSlowdownsAndSpeedUpsPastTheirBounds) {
    const std::vector<Figure> baseline = {
        {"BM_Slow", 10.0, "ns"}, {"BM_Fast", 10.0, "ns"}, {"BM_Same", 10.0, "ns"}};
    // The ratios are 1.30, 0.70 and 1.05: the first two lie past the bounds and are marked, the
    // third lies between them and is not.
    const std::vector<Figure> current = {
        {"BM_Slow", 13.0, "ns"}, {"BM_Fast", 7.0, "ns"}, {"BM_Same", 10.5, "ns"}, {"BM_New", 1500.0, "ns"}};
    const std::string table = benchcompare::FormatTable(benchcompare::Compare(current, baseline).Value());
    auto line = [&](const std::string& name) {
        const std::size_t at = table.find(name);
        // Cuts the text from the name to the end of its line, so a word in another row cannot
        // satisfy a check. If no newline follows, substr stops at the end of the table.
        return at == std::string::npos ? std::string() : table.substr(at, table.find('\n', at) - at);
    };
    EXPECT_NE(line("BM_Slow").find("1.30  slower"), std::string::npos) << table;
    EXPECT_NE(line("BM_Fast").find("0.70  faster"), std::string::npos) << table;
    EXPECT_EQ(line("BM_Same").find("slower"), std::string::npos) << table;
    EXPECT_EQ(line("BM_Same").find("faster"), std::string::npos) << table;
    // The table picks a readable unit: 1500 ns is printed as 1.500 us.
    EXPECT_NE(line("BM_New").find("1.500 us"), std::string::npos) << table;
    EXPECT_NE(line("BM_New").find("new"), std::string::npos) << table;
}

TEST(BenchCompareTest, ARenewedBaselineReadsBackAsItsFigures) {
    // 1.25 and 3.5 are exact in binary, so the times can be compared for plain equality. The two
    // units show that each figure keeps its own.
    const std::vector<Figure> figures = {{"BM_A", 1.25, "ns"}, {"BM_B", 3.5, "ms"}};
    auto read = benchcompare::ReadFigures(benchcompare::BaselineOf(figures, "release run"));
    ASSERT_TRUE(read) << read.ErrorMessage();
    ASSERT_EQ(read.Value().size(), figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_EQ(read.Value()[i].name, figures[i].name);
        EXPECT_EQ(read.Value()[i].time, figures[i].time);
        EXPECT_EQ(read.Value()[i].unit, figures[i].unit);
    }
}

} // namespace

#include "apps/levelc/generator/DifficultyReport.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// The committed report of the shipped levels: in every mode, later levels leave less slack and need a
// cushion or combination shot more often than the first ones.
TEST(DifficultyReportTest, TheShippedLevelsGetHarderFromTheFirstBandToTheLast) {
    std::ifstream in(engine::Resources::Root().parent_path() / "content-src/levels/DIFFICULTY.md");
    ASSERT_TRUE(in) << "content-src/levels/DIFFICULTY.md is missing (levelc report writes it)";
    std::stringstream text;
    text << in.rdbuf();
    auto rows = levelc::ReadReport(text.str());
    ASSERT_TRUE(rows.Ok()) << rows.ErrorMessage();
    std::map<std::string, std::vector<levelc::ReportRow>> modes;
    for (const levelc::ReportRow& row : rows.Value())
        modes[row.mode].push_back(row);
    for (const char* mode : {"TargetBall", "TargetPocket", "Squence", "Mixed", "Normal"}) {
        SCOPED_TRACE(mode);
        const auto& bands = modes[mode];
        ASSERT_GE(bands.size(), 2u) << "the report needs the first and the last levels of each mode";
        EXPECT_GT(bands.front().slack, bands.back().slack);
        EXPECT_LT(bands.front().cushionOrCombination, bands.back().cushionOrCombination);
    }
}

} // namespace

/*
 * Loads small files from a temporary folder to check path lookup, JSON parsing, error messages and
 * listing.
 */
#include "engine/core/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(ResourcesTest, LoadsByPathWithOrWithoutExtensionAndNamesMissingOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "billiards_resources_test";
    std::filesystem::create_directories(dir / "Level");
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(dir / "Level" / "level_1_3.json") << R"({"Id": 3})";
    std::ofstream(dir / "GamePhysics.json") << "{bad";
    // The root is shared static state, so the old one is kept and put back at the end.
    const auto previous = Resources::Root();
    Resources::SetRoot(dir);

    auto json = Resources::LoadJson("Level/level_1_3");
    ASSERT_TRUE(json.Ok()) << json.ErrorMessage();
    EXPECT_EQ(json.Value()["Id"], 3);
    auto missing = Resources::LoadText("Level/level_9_9");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorMessage().find("Level/level_9_9"), std::string::npos);
    auto bad = Resources::LoadJson("GamePhysics");
    EXPECT_NE(bad.ErrorMessage().find("bad JSON at offset"), std::string::npos);
    // A path that climbs out of the root is refused.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").Ok());
    // Listed names carry the folder but no extension, so they can be passed back to the load
    // calls.
    EXPECT_THAT(Resources::List("Level"), ElementsAre("Level/level_1_3"));

    Resources::SetRoot(previous);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine

// Plays small hand-made levels with the built game, headless, through the real controls, and reads the
// progress each run left in the save file.

#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/LocalSaveCodec.h"
#include "game/foundation/model/ApplicationModel.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The Normal levels' first group file (named by the MD5 of "level_0_x0").
constexpr const char* kNormalGroupFile = "07a1936219ade8ace3d3a8cff2384f9d.bytes";

// Shots of the flow levels: the cue ball starts at the centre, goal ball 1 sits on the line to the right
// middle pocket, and a wave's goal ball 2 on the line to the left one.
constexpr const char* kNudgeLeft = R"({"yaw": 270, "power": 0.05, "hit": [0, 0]})";
constexpr const char* kPotRight = R"({"yaw": 90, "power": 0.5, "hit": [0, 0]})";
constexpr const char* kPotRightDraw = R"({"yaw": 90, "power": 0.5, "hit": [0, -0.5]})";
constexpr const char* kPotLeftDraw = R"({"yaw": 270, "power": 0.6, "hit": [0, -0.5]})";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class GameFlowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        ASSERT_TRUE(settings.Ok());
        m_localKey = settings.Value().GetString("cloud.localKey", "");
        // The readable fixture levels, enciphered with the packaged data key as the content tool does.
        const std::string key = settings.Value().GetString("data.encryptionKey", "");
        const std::string plain =
            ReadFile(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json");
        ASSERT_FALSE(plain.empty());
        std::filesystem::create_directories(m_folder / "levels/Level");
        std::ofstream(m_folder / "levels/Level" / kNormalGroupFile, std::ios::binary)
            << game::GameDataEncryption::XorWithKey(plain, key);
    }

    /// Plays the shot list on Normal level `level`; answers the report lines (one JSON object each).
    std::vector<nlohmann::json> Play(int level, const std::vector<std::string>& shots) {
        std::ofstream(m_folder / "shots.jsonl") << [&] {
            std::string text;
            for (const std::string& shot : shots)
                text += shot + "\n";
            return text;
        }();
        const std::string command =
            std::string("'") + BILLIARDS_EXE + "' --headless --frames 3000 --data-dir '" +
            (m_folder / "data").string() + "' --levels-dir '" + (m_folder / "levels").string() +
            "' --level 0:" + std::to_string(level) + " --shots '" + (m_folder / "shots.jsonl").string() +
            "' > '" + (m_folder / "run.out").string() + "' 2> '" + (m_folder / "run.log").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(m_folder / "run.log");
        std::vector<nlohmann::json> lines;
        std::istringstream out(ReadFile(m_folder / "run.out"));
        for (std::string line; std::getline(out, line);)
            if (!line.empty() && line.front() == '{')
                lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    /// The save dictionary the run left.
    nlohmann::json Saved() {
        auto saved = game::LocalSaveCodec::Decode(ReadFile(m_folder / "data/user_data.bytes"), m_localKey);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorMessage();
        return saved.Ok() ? nlohmann::json(saved.Value()) : nlohmann::json::object();
    }
    /// The stored rating of a Normal level (0 none, 1..3 stars, 4 crown).
    int SavedStars(int level) {
        game::StarList stars;
        const std::string text = Saved().value(game::ApplicationModel::KEY_NORMAL_LEVEL_STAR_BITS, "");
        if (text.empty())
            return 0;
        EXPECT_TRUE(stars.FromBase64String(text).Ok());
        return level <= stars.Count() ? stars.Get(level - 1).Value().Value : 0;
    }
    /// The stored fail count of a Normal level.
    int SavedFails(int level) {
        game::FailDic fails;
        const std::string text = Saved().value(game::ApplicationModel::KEY_LEVEL_FAIL_NORMAL, "");
        if (text.empty())
            return 0;
        EXPECT_TRUE(fails.FromBase64String(text).Ok());
        const game::LevelFailRecord* record = fails.TryGetValue(level);
        return record != nullptr ? record->FailCount() : 0;
    }
    int SavedInt(const char* key) { return Saved().value(key, -1); }

    static nlohmann::json Shot(int number, std::vector<int> potted, int shotsLeft) {
        return {{"shot", number}, {"potted", potted}, {"shotsLeft", shotsLeft}};
    }
    static nlohmann::json Result(bool success, int stars, bool crown) {
        return {{"result", success ? "success" : "fail"}, {"stars", stars}, {"crown", crown}};
    }

    engine::testutil::TempFolder m_folder;
    std::string m_localKey;
};

TEST_F(GameFlowRunTest, TwoMissesThenAPotWinTwoStarsAndOpenTheNextLevel) {
    // Level 1 gives 4 shots; table 1 wants 1 shot left for two stars and 3 for three.
    const auto lines = Play(1, {kNudgeLeft, kNudgeLeft, kPotRight});
    EXPECT_EQ(lines, (std::vector<nlohmann::json>{Shot(1, {}, 3), Shot(2, {}, 2), Shot(3, {1}, 2),
                                                  Result(true, 2, false)}));
    EXPECT_EQ(SavedStars(1), 2);
    EXPECT_EQ(SavedInt(game::ApplicationModel::KEY_NORMAL_LEVEL_PROGRESS), 2);
    EXPECT_EQ(SavedInt(game::ApplicationModel::KEY_LEVEL_COMPLETE_COUNT), 1);
}

TEST_F(GameFlowRunTest, APotWithEveryShotIsACrown) {
    const auto lines = Play(1, {kPotRight});
    EXPECT_EQ(lines, (std::vector<nlohmann::json>{Shot(1, {1}, 4), Result(true, 3, true)}));
    EXPECT_EQ(SavedStars(1), 4);
    // A better run later never loses the crown; a worse one keeps it.
    Play(1, {kNudgeLeft, kNudgeLeft, kPotRight});
    EXPECT_EQ(SavedStars(1), 4);
    EXPECT_EQ(SavedInt(game::ApplicationModel::KEY_LEVEL_COMPLETE_COUNT), 2);
}

TEST_F(GameFlowRunTest, TheSecondWaveComesInAfterTheSecondShot) {
    // Ball 2 waits for two shots: the nudges toward it would otherwise have struck it, and the last shot
    // finds it on the left.
    const auto lines = Play(2, {kNudgeLeft, kNudgeLeft, kPotRightDraw, kPotLeftDraw});
    EXPECT_EQ(lines, (std::vector<nlohmann::json>{Shot(1, {}, 4), Shot(2, {}, 3), Shot(3, {1}, 3),
                                                  Shot(4, {2}, 3), Result(true, 3, false)}));
    EXPECT_EQ(SavedStars(2), 3);
    EXPECT_EQ(SavedInt(game::ApplicationModel::KEY_NORMAL_LEVEL_PROGRESS), 3);
}

TEST_F(GameFlowRunTest, AGoalBallCountsOnlyInTheTargetPocket) {
    // Level 3 wants the right middle pocket: the pot counts.
    EXPECT_EQ(Play(3, {kPotRight}), (std::vector<nlohmann::json>{Shot(1, {1}, 2), Result(true, 3, true)}));
    EXPECT_EQ(SavedStars(3), 4);
    EXPECT_EQ(SavedFails(4), 0);
    // Level 4 wants the left one: the ball comes back, the only shot is spent, the revive offer is declined
    // and the level is lost.
    EXPECT_EQ(Play(4, {kPotRight}), (std::vector<nlohmann::json>{Shot(1, {1}, 0), Result(false, 0, false)}));
    EXPECT_EQ(SavedStars(4), 0);
    EXPECT_EQ(SavedFails(4), 1);
    EXPECT_EQ(SavedInt(game::ApplicationModel::KEY_NORMAL_LEVEL_PROGRESS), 4);
}

} // namespace

// Runs the built game headless, as a player's sessions would, and reads what it left in the data folder.

#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "game/foundation/LocalSaveCodec.h"
#include "tests/support/TempFolder.h"
#include "tests/support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BilliardsRunTest : public ::testing::Test {
protected:
    /// One headless run of 300 frames on the test's data folder; answers the exit code.
    int Run(const std::string& extraArguments) {
        const std::string command = std::string("'") + BILLIARDS_EXE +
                                    "' --headless --frames 300 --data-dir '" + m_folder.Path().string() +
                                    "' " + extraArguments + " > '" + (m_folder / "run.log").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// The coins of the masked local save, decoded with the key the game reads from its settings.
    std::int64_t SavedCoins() {
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        EXPECT_TRUE(settings.Ok());
        std::ifstream in(m_folder / "user_data.bytes", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        auto saved =
            game::LocalSaveCodec::Decode(content.str(), settings.Value().GetString("cloud.localKey", ""));
        EXPECT_TRUE(saved.Ok()) << saved.ErrorMessage();
        return saved.Ok() ? saved.Value().value("CurrentCoin", std::int64_t{-1}) : -1;
    }

    /// The values of one user property in the local analytics file, in the order they were set.
    std::vector<std::string> UserProperty(const std::string& name) {
        std::vector<std::string> values;
        for (const auto& json : testsupport::ReadJsonLines(m_folder / "analytics/firebase.jsonl"))
            if (json.is_object() && json.value("kind", "") == "user_property" &&
                json.value("name", "") == name)
                values.push_back(json.value("value", ""));
        return values;
    }

    /// The preference keys the runs left that start with the prefix.
    std::vector<std::string> PreferenceKeys(const std::string& prefix) {
        std::vector<std::string> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((m_folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "no preference store";
            sqlite3_close(db);
            return keys;
        }
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &query, nullptr);
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            if (key.starts_with(prefix))
                keys.push_back(key);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return keys;
    }

    engine::testutil::TempFolder m_folder;
};

// A shot list played through the start-up on level 1 wins it and leaves no tutorial marked done.
TEST_F(BilliardsRunTest, AScriptedFirstLevelGoesThroughTheStartUpAndLeavesNoTutorialMark) {
    {
        std::ofstream shots(m_folder / "shots.jsonl");
        shots << R"({"yaw": 23.5, "power": 0.5, "hit": [0, 0]})"
              << "\n";
    }
    ASSERT_EQ(Run("--level 0:1 --shots '" + (m_folder / "shots.jsonl").string() + "'"), 0);
    std::ifstream in(m_folder / "run.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find(R"({"result":"success")"), std::string::npos) << log.str();
    EXPECT_TRUE(PreferenceKeys("Tutorial").empty());
}

TEST_F(BilliardsRunTest, GrantedCoinsGrowTheSaveInEveryRun) {
    ASSERT_EQ(Run("--grant-coins 5"), 0);
    EXPECT_EQ(SavedCoins(), 5);
    ASSERT_EQ(Run("--grant-coins 5"), 0);
    EXPECT_EQ(SavedCoins(), 10);
    // Each grant also reached the analytics sink as the player's coin balance.
    EXPECT_EQ(UserProperty("coins"), (std::vector<std::string>{"5", "10"}));
}

} // namespace

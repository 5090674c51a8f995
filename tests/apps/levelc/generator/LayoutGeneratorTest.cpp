/*
 * Generates layouts for chosen levels and checks them as records: the goal rule and spots of each
 * mode, the way back from record to layout, repeatability, and the growth in difficulty. The
 * fixture loads the table catalogue; a request of seed, mode, level id and attempt goes through
 * the generator, and the layout is built into a level record. Where positions matter, the tests
 * flatten the record into a list of balls whose order the index arithmetic depends on.
 */
#include "apps/levelc/authoring/LevelUnpack.h"
#include "apps/levelc/authoring/LevelValidate.h"
#include "apps/levelc/generator/LayoutGenerator.h"
#include "apps/levelc/generator/LevelFit.h"

#include "game/billiards/GamePhysics.h"
#include "game/billiards/PositionCheck.h"

#include "engine/core/Resources.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::GameMode;
using levelc::LayoutRequest;

// The content sources lie beside the resource folder, so paths to them start from its parent.
std::filesystem::path RepoRoot() {
    return engine::Resources::Root().parent_path();
}

class LayoutGeneratorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto tables = levelc::TableCatalogue::Load(RepoRoot() / "content-src/tables/tables.json",
                                                   engine::Resources::Root());
        ASSERT_TRUE(tables.Ok()) << tables.ErrorMessage();
        m_tables = std::move(tables).Value();
    }

    // Records a failure and returns an empty level instead of stopping, because a function with a
    // return value cannot use a fatal assertion.
    game::LevelData Record(const LayoutRequest& request) {
        auto layout = levelc::GenerateLayout(m_tables, request);
        EXPECT_TRUE(layout.Ok()) << layout.ErrorMessage();
        if (!layout)
            return {};
        auto record = levelc::RecordOf(layout.Value(), "generated");
        EXPECT_TRUE(record.Ok()) << record.ErrorMessage();
        return record ? record.Value() : game::LevelData{};
    }

    // Every ball of the level, cue ball first, as the spot check sees them.
    static std::vector<game::SpotBillard> Balls(const game::LevelData& level) {
        std::vector<game::SpotBillard> balls;
        const auto vec = [](const std::optional<std::vector<float>>& a) {
            return glm::vec3((*a)[0], (*a)[1], (*a)[2]);
        };
        balls.push_back({vec(level.CueBillardData()->positionArray), true, level.CueBillardData()->number});
        // Goal groups come before obstacle groups, and a level without one of them just adds
        // nothing. A level with 3 goal balls and 2 obstacles gives index 0 for the cue ball, 1 to
        // 3 for the goals and 4 to 5 for the obstacles.
        for (const auto* groups : {&level.GoalGroupDatas(), &level.ObstacleGroupDatas()})
            if (*groups)
                for (const auto& group : **groups)
                    for (const auto& ball : group.initDatas)
                        balls.push_back({vec(ball.positionArray), true, ball.number});
        return balls;
    }

    levelc::TableCatalogue m_tables;
};

TEST_F(LayoutGeneratorTest, EveryModeKeepsItsGoalRuleOnLegalSpots) {
    for (const GameMode mode : {GameMode::Normal, GameMode::TargetBall, GameMode::TargetPocket,
                                GameMode::Squence, GameMode::Mixed}) {
        const int last = levelc::RecordCount(mode);
        // An early, a middle and the last level of the mode, each with a first and a later
        // attempt, since a retry has to keep the same rules.
        for (const int id : {2, last / 2, last}) {
            for (const int attempt : {0, 5}) {
                SCOPED_TRACE(::testing::Message()
                             << levelc::ModeName(mode) << " " << id << " attempt " << attempt);
                const game::LevelData level = Record({7, mode, id, attempt});
                ASSERT_TRUE(level.CueBillardData().has_value());
                EXPECT_EQ(level.CueBillardData()->number, 0);
                EXPECT_TRUE(level.CheckBallNumbers().Ok()) << level.CheckBallNumbers().ErrorMessage();
                EXPECT_GT(level.CueNumber(), 0);

                // The generator's rule is one the checks of the shipped levels allow for the mode.
                const levelc::GoalRule rule = levelc::RuleOf(mode, id);
                EXPECT_EQ(level.GoalType(), rule.type);
                const levelc::ModeGoalRule allowed = levelc::GoalRuleOf(mode);
                EXPECT_NE(std::find(allowed.goalTypes.begin(), allowed.goalTypes.end(), rule.type),
                          allowed.goalTypes.end());
                EXPECT_EQ(rule.targetPocket, allowed.targetPocket);
                const auto sequence = level.GetBillardSequence();
                ASSERT_TRUE(sequence && !sequence->empty());
                // The set drops repeats, so its size tells the rules apart: balls to be potted in
                // sequence must all have different numbers, while target balls all share one.
                // Numbers 1, 1, 1 leave a set of one.
                std::set<int> numbers;
                for (const auto& ball : *sequence)
                    numbers.insert(ball.number);
                if (rule.type == game::GoalType::Sequentially) {
                    EXPECT_GE(sequence->size(), 2u);
                    EXPECT_EQ(numbers.size(), sequence->size());
                }
                if (rule.type == game::GoalType::Target) {
                    EXPECT_EQ(numbers.size(), 1u);
                }
                for (const auto& group : *level.GoalGroupDatas())
                    EXPECT_FALSE(group.initDatas.empty());

                const levelc::CatalogueTable* table = m_tables.Find(level.TableId());
                ASSERT_NE(table, nullptr);
                // Skins count from 1, so the table's number of skins is itself a valid choice.
                EXPECT_GE(level.TableSkin(), 1);
                EXPECT_LE(level.TableSkin(), table->skins);
                if (rule.targetPocket) {
                    const auto& pockets = table->data.pockets;
                    EXPECT_TRUE(std::any_of(pockets.begin(), pockets.end(), [&](const auto& p) {
                        return p.id == level.FirstGoalPocketId();
                    }));
                } else {
                    // -1 is how a level says that no particular pocket is asked for.
                    EXPECT_EQ(level.FirstGoalPocketId(), -1);
                }

                // Each spot is legal with every other ball on the table, waves included.
                std::vector<game::SpotBillard> balls = Balls(level);
                // The ball itself is left out of the scene, or it would be checked against its own
                // spot. A copy is shortened each time so that the next ball sees the full list.
                for (std::size_t i = 0; i < balls.size(); ++i) {
                    std::vector<game::SpotBillard> others = balls;
                    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                    EXPECT_TRUE(
                        game::PositionCheck::IsInTableLegalPosition(table->Scene(others), balls[i].position))
                        << "ball " << balls[i].number;
                }
            }
        }
    }
}

// A generated level's record, written back as a layout, builds the same record (so unpacking the packaged
// levels and building them again gives the same bytes).
TEST_F(LayoutGeneratorTest, ARecordUnpacksToALayoutThatBuildsItAgain) {
    for (const GameMode mode : {GameMode::Normal, GameMode::TargetPocket, GameMode::Mixed}) {
        for (int id = 2; id <= 30; ++id) {
            SCOPED_TRACE(::testing::Message() << levelc::ModeName(mode) << " " << id);
            game::LevelData level = Record({1, mode, id, 0});
            // The id is set to the one given to LayoutFromRecord, so both sides of the comparison
            // describe the same level.
            level.SetLevelId(id);
            auto layout = levelc::LayoutFromRecord(level, id);
            ASSERT_TRUE(layout.Ok()) << layout.ErrorMessage();
            auto again = levelc::RecordOf(layout.Value(), "unpacked");
            ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
            EXPECT_EQ(again.Value().ToJson(), level.ToJson());
        }
    }
}

TEST_F(LayoutGeneratorTest, TheSameRequestGivesTheSameLayoutAndAnotherAttemptAnotherOne) {
    const LayoutRequest request{11, GameMode::Squence, 40, 0};
    const auto first = levelc::GenerateLayout(m_tables, request);
    const auto again = levelc::GenerateLayout(m_tables, request);
    // Each variant changes one field of the same request, so a difference in the layout can come
    // only from the attempt or only from the seed.
    LayoutRequest retry = request;
    retry.attempt = 1;
    LayoutRequest reseeded = request;
    reseeded.seed = 12;
    ASSERT_TRUE(first.Ok() && again.Ok());
    EXPECT_EQ(first.Value(), again.Value());
    EXPECT_NE(first.Value(), levelc::GenerateLayout(m_tables, retry).Value());
    EXPECT_NE(first.Value(), levelc::GenerateLayout(m_tables, reseeded).Value());
}

// Over a band of levels: goal and obstacle balls, waves, blocked pocket lines and table difficulty grow,
// the shot slack shrinks, from the first levels of a mode to its last.
TEST_F(LayoutGeneratorTest, LaterLevelsHoldMoreBallsWavesBlockersAndHarderTables) {
    // Sums over a range of levels, not averages; they compare directly because both ranges, 1 to
    // 20 and last - 19 to last, hold twenty levels.
    struct Totals {
        double goals = 0, obstacles = 0, waves = 0, blocked = 0, lines = 0, table = 0, slack = 0, badges = 0;
    };
    const float r = game::GamePhysics::R();
    const auto measure = [&](GameMode mode, int from, int to) {
        Totals totals;
        for (int id = from; id <= to; ++id) {
            const game::LevelData level = Record({3, mode, id, 0});
            const levelc::CatalogueTable* table = m_tables.Find(level.TableId());
            const std::vector<game::SpotBillard> balls = Balls(level);
            const std::size_t goals = level.GetBillardSequence()->size();
            totals.goals += static_cast<double>(goals);
            // The list also holds the cue ball: 6 balls with 3 goals leave 6 - 1 - 3 = 2
            // obstacles.
            totals.obstacles += static_cast<double>(balls.size() - 1 - goals);
            totals.waves +=
                static_cast<double>(level.GoalGroupDatas()->size() +
                                    (level.ObstacleGroupDatas() ? level.ObstacleGroupDatas()->size() : 0));
            totals.table += table->difficulty;
            totals.slack += levelc::PlanOf(m_tables, {3, mode, id, 0}).slack;
            totals.badges += level.LevelType() != game::LevelType::Normal ? 1 : 0;
            // A goal ball's line to its nearest pocket is blocked when an obstacle ball's centre lies
            // within a ball's width of it.
            for (std::size_t g = 1; g <= goals; ++g) {
                const glm::vec3 goal = balls[g].position;
                // Starts from the first pocket and moves to any nearer one; a level that names its
                // pocket skips that search and takes the named one below.
                glm::vec3 pocket = table->pockets.front().position;
                for (const auto& p : table->pockets)
                    if (level.NeedGoalPocket() ? false
                                               : glm::length(p.position - goal) < glm::length(pocket - goal))
                        pocket = p.position;
                if (level.NeedGoalPocket())
                    for (const auto& p : table->data.pockets)
                        if (p.id == level.FirstGoalPocketId())
                            pocket = p.position;
                const glm::vec3 d = pocket - goal;
                totals.lines += 1;
                for (std::size_t o = goals + 1; o < balls.size(); ++o) {
                    const glm::vec3 v = balls[o].position - goal;
                    const float along = glm::dot(v, d) / glm::dot(d, d);
                    if (along > 0.0f && along < 1.0f && glm::length(v - d * along) < 2.0f * r) {
                        totals.blocked += 1;
                        // One blocker is enough: a line with two of them still counts once, so
                        // blocked never exceeds lines.
                        break;
                    }
                }
            }
        }
        return totals;
    };
    for (const GameMode mode : {GameMode::Normal, GameMode::TargetBall, GameMode::Squence}) {
        SCOPED_TRACE(levelc::ModeName(mode));
        const int last = levelc::RecordCount(mode);
        const Totals early = measure(mode, 1, 20);
        const Totals late = measure(mode, last - 19, last);
        EXPECT_LT(early.goals, late.goals);
        EXPECT_LT(early.obstacles, late.obstacles);
        EXPECT_LT(early.waves, late.waves);
        // Later levels have more goal balls and so more lines; the share of blocked lines is
        // compared, because the bare count could grow with the balls alone.
        EXPECT_LT(early.blocked / early.lines, late.blocked / late.lines);
        EXPECT_GT(late.blocked / late.lines, 0.4);
        EXPECT_LT(early.table, late.table);
        EXPECT_GT(early.slack, late.slack);
        EXPECT_LT(early.badges, late.badges);
    }
}

} // namespace

// Every table the game ships, through the game's own loader: its record and skins, its outline's shape and
// size, and pockets a ball really drops into.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableAtlasSO.h"
#include "game/billiards/TableData.h"
#include "game/billiards/TableView.h"
#include "game/billiards/bezier/PathNode.h"
#include "tests/game/billiards/BillardTable.h"
#include "tests/game/billiards/ShippedTables.h"
#include "tests/support/EngineFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using billardtest::ShippedTableIds;

// Everything drawn, the rails included, stays within this; a portrait screen shows all of it.
constexpr float kExtentX = 0.66f;
constexpr float kExtentZ = 1.06f;
// The cushions stay within the area where taps count.
constexpr float kPlayX = 0.5f;
constexpr float kPlayZ = 0.9f;

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether a point known to lie on the line through a and b lies between them.
bool Within(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether two segments cross or touch.
bool SegmentsMeet(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) || (d3 == 0 && Within(a, b, c)) ||
           (d4 == 0 && Within(a, b, d));
}

// The cushion line as the game samples it, without repeated points.
std::vector<glm::vec2> CushionLine(const Table& table) {
    std::vector<glm::vec2> line;
    for (const auto& node : table.Border().multiPathNodes) {
        const glm::vec2 p{node->Position.x, node->Position.z};
        if (line.empty() || glm::distance(line.back(), p) > 1e-5f)
            line.push_back(p);
    }
    while (line.size() > 1 && glm::distance(line.front(), line.back()) <= 1e-5f)
        line.pop_back();
    return line;
}

class ShippedTablesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        GamePhysics::Install(GamePhysics{}, 0.02f);
        ids = ShippedTableIds();
        ASSERT_FALSE(ids.empty());
    }
    void TearDown() override {
        for (engine::GameObject* root : roots)
            GetEngine().GetWorld().DestroyNow(root);
        EngineFixture::TearDown();
    }
    Table* Build(const TableData& data) {
        auto table = Table::Build(data, world);
        EXPECT_TRUE(table.Ok()) << table.ErrorMessage();
        if (!table.Ok())
            return nullptr;
        roots.push_back(&table.Value()->GetGameObject());
        return table.Value();
    }

    std::vector<int> ids;
    BillardWorld world;
    std::vector<engine::GameObject*> roots;
};

TEST_F(ShippedTablesTest, EveryTableHasItsRecordSkinsAndPockets) {
    for (const int id : ids) {
        SCOPED_TRACE(fmt::format("table {}", id));
        auto data = TableData::Load(id);
        ASSERT_TRUE(data.Ok()) << data.ErrorMessage();
        EXPECT_EQ(data.Value().id, id);
        EXPECT_FALSE(data.Value().name.empty());
        ASSERT_FALSE(data.Value().pockets.empty());
        std::set<int> pocketIds;
        for (const TablePocketData& pocket : data.Value().pockets) {
            EXPECT_TRUE(pocketIds.insert(pocket.id).second) << "pocket " << pocket.id << " twice";
            EXPECT_NEAR(glm::length(pocket.forward), 1.0f, 1e-4f) << "pocket " << pocket.id;
            EXPECT_GT(pocket.range, 0.0f);
            EXPECT_LT(pocket.range, 180.0f);
        }
        // The first skin is the one the game shows; every skin names the table and colours all four parts.
        ASSERT_TRUE(TableSkinData::Load(id).Ok()) << TableSkinData::Load(id).ErrorMessage();
        for (int number = 1; engine::Resources::Exists(fmt::format("Table/Table_{}_Skin_{}", id, number));
             ++number) {
            const std::string path = fmt::format("Table/Table_{}_Skin_{}", id, number);
            auto skin = engine::Resources::LoadJson(path);
            ASSERT_TRUE(skin.Ok()) << skin.ErrorMessage();
            EXPECT_EQ(skin.Value().value("id", 0), id) << path;
            for (const char* part : {"cloth", "rail", "cushion", "pocket"}) {
                const nlohmann::ordered_json colour =
                    skin.Value()["colors"].value(part, nlohmann::ordered_json());
                EXPECT_TRUE(colour.is_string() && engine::render::Color::FromHex(colour.get<std::string>()))
                    << path << " " << part;
            }
        }
    }
}

// The table list the level generator reads (content-src/tables/tables.json) names every shipped table once,
// as the table itself does, with its shape, difficulty, pockets and skins.
TEST_F(ShippedTablesTest, TheTableListDescribesEveryShippedTable) {
    auto text = engine::Resources::LoadTextIn(engine::Resources::Root().parent_path() / "content-src",
                                              "tables/tables");
    ASSERT_TRUE(text.Ok()) << text.ErrorMessage();
    const auto list = nlohmann::ordered_json::parse(text.Value(), nullptr, false);
    ASSERT_TRUE(list.is_object() && list.contains("tables"));
    std::vector<int> listed;
    for (const auto& entry : list["tables"]) {
        const int id = entry.value("id", 0);
        SCOPED_TRACE(fmt::format("table {}", id));
        listed.push_back(id);
        auto data = TableData::Load(id);
        ASSERT_TRUE(data.Ok()) << data.ErrorMessage();
        EXPECT_EQ(entry.value("name", std::string()), data.Value().name);
        EXPECT_FALSE(entry.value("shape", std::string()).empty());
        EXPECT_GE(entry.value("difficulty", 0), 1);
        EXPECT_LE(entry.value("difficulty", 0), 5);
        EXPECT_EQ(entry.value("pockets", 0), static_cast<int>(data.Value().pockets.size()));
        int skins = 0;
        while (engine::Resources::Exists(fmt::format("Table/Table_{}_Skin_{}", id, skins + 1)))
            ++skins;
        EXPECT_EQ(entry.value("skins", 0), skins);
    }
    EXPECT_EQ(listed, ids);
}

// The outline is one closed loop that never crosses itself, with the table's centre and every pocket on
// the cloth; the rails round it fit the screen and its cushions lie where taps count.
TEST_F(ShippedTablesTest, EveryOutlineIsClosedSimpleAndFitsTheScreen) {
    constexpr float kBorder = TableView::kCushionWidth + TableView::kRailWidth;
    for (const int id : ids) {
        SCOPED_TRACE(fmt::format("table {}", id));
        auto data = TableData::Load(id);
        ASSERT_TRUE(data.Ok()) << data.ErrorMessage();
        const auto& groups = data.Value().groups;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const glm::vec3 end = groups[g].m_Controlpoints.back().position;
            const glm::vec3 next = groups[(g + 1) % groups.size()].m_Controlpoints.front().position;
            EXPECT_LT(glm::distance(end, next), 1e-5f) << "group " << g << " does not meet the next one";
        }
        Table* table = Build(data.Value());
        ASSERT_NE(table, nullptr);
        const std::vector<glm::vec2> line = CushionLine(*table);
        ASSERT_GE(line.size(), 3u);
        const std::size_t n = line.size();
        // Clockwise seen from above (x right, z up): every cushion's normal points off the cloth.
        float area = 0.0f;
        for (std::size_t i = 0; i < n; ++i)
            area += line[i].x * line[(i + 1) % n].y - line[(i + 1) % n].x * line[i].y;
        EXPECT_LT(area, 0.0f) << "the outline runs anticlockwise";
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1)
                    continue; // neighbours across the loop's start
                EXPECT_FALSE(SegmentsMeet(line[i], line[(i + 1) % n], line[j], line[(j + 1) % n]))
                    << "the outline crosses itself near (" << line[i].x << ", " << line[i].y << ") " << i
                    << " " << j << " " << n << " (" << line[j].x << ", " << line[j].y << ")";
            }
        EXPECT_TRUE(table->bounds().Contains({0, 0, 0}));
        for (const PocketTrigger* pocket : table->Pockets())
            EXPECT_TRUE(table->bounds().Contains(pocket->position())) << "pocket " << pocket->Id();

        const auto nearAPocket = [&](glm::vec2 p) {
            for (const PocketTrigger* pocket : table->Pockets())
                if (glm::distance(p, glm::vec2(pocket->position().x, pocket->position().z)) <=
                    2.0f * pocket->Radius())
                    return true;
            return false;
        };
        for (const glm::vec2 p : line) {
            EXPECT_LE(std::abs(p.x) + kBorder, kExtentX) << "rail beyond the screen at x " << p.x;
            EXPECT_LE(std::abs(p.y) + kBorder, kExtentZ) << "rail beyond the screen at z " << p.y;
            if (!nearAPocket(p)) {
                EXPECT_TRUE(std::abs(p.x) < kPlayX && std::abs(p.y) < kPlayZ)
                    << "cushion outside the play area at (" << p.x << ", " << p.y << ")";
            }
        }
        // The level number (a few characters, its height half the rail's width) is written on the rail: off
        // the cloth, clear of the pockets and inside the rail's outer edge.
        glm::vec2 low = line.front();
        glm::vec2 high = line.front();
        for (const glm::vec2 p : line) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 text = data.Value().levelTextPosition;
        const glm::vec2 half{0.045f, 0.5f * 0.5f * TableView::kRailWidth};
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
            const glm::vec2 at = glm::vec2(text.x, text.z) + corner * half;
            EXPECT_FALSE(table->bounds().Contains({at.x, 0, at.y})) << "the level number lies on the cloth";
            EXPECT_TRUE(at.x > low.x - kBorder && at.x < high.x + kBorder && at.y > low.y - kBorder &&
                        at.y < high.y + kBorder)
                << "the level number lies beyond the rail";
        }
        for (const PocketTrigger* pocket : table->Pockets())
            EXPECT_GT(glm::distance(glm::vec2(text.x, text.z),
                                    glm::vec2(pocket->position().x, pocket->position().z)),
                      1.2f * pocket->Radius() + glm::length(half))
                << "the level number lies on pocket " << pocket->Id();
        // The pocket with the dark liner the view draws round it.
        for (const PocketTrigger* pocket : table->Pockets()) {
            const float reach = 1.2f * pocket->Radius();
            EXPECT_LE(std::abs(pocket->position().x) + reach, kExtentX) << "pocket " << pocket->Id();
            EXPECT_LE(std::abs(pocket->position().z) + reach, kExtentZ) << "pocket " << pocket->Id();
        }
    }
}

// Through the real simulation: a ball on the cloth in front of each pocket, sent gently at the pocket's
// centre straight down its axis or a little across it, drops into that pocket.
TEST(ShippedTablePocketsTest, ABallSentGentlyAtEveryPocketDropsIntoIt) {
    constexpr float kAcross[] = {0.0f, -15.0f, 15.0f};
    const std::vector<int> ids = ShippedTableIds();
    ASSERT_FALSE(ids.empty());
    for (const int id : ids) {
        auto data = TableData::Load(id);
        ASSERT_TRUE(data.Ok()) << data.ErrorMessage();
        for (const TablePocketData& pocketData : data.Value().pockets) {
            for (const float across : kAcross) {
                SCOPED_TRACE(fmt::format("table {} pocket {} at {} degrees", id, pocketData.id, across));
                billardtest::BillardTable t(id);
                ASSERT_TRUE(t.templatesReady);
                ASSERT_NE(t.flow.table, nullptr);
                const PocketTrigger* pocket = t.flow.table->GetPocketById(pocketData.id);
                ASSERT_NE(pocket, nullptr);
                const glm::vec3 into =
                    glm::angleAxis(glm::radians(across), glm::vec3(0, 1, 0)) * pocket->foward();
                const glm::vec3 start = pocket->position() - into * (pocket->Radius() + 0.1f);
                t.controller->SetCueBillard({0, std::vector<float>{0.0f, 0.0f, 0.0f}, std::nullopt});
                Billard* ball = t.controller->SetGoalBillard(1, start);
                ASSERT_NE(ball, nullptr);
                ASSERT_LT(glm::distance(ball->GetTransform().Position(), start), 1e-4f)
                    << "the start is not a legal spot on the cloth";
                std::vector<std::pair<int, int>> drops;
                t.flow.table->SetPocketListener([&drops](int pocketId, Billard& dropped) {
                    drops.emplace_back(pocketId, dropped.number);
                });
                t.controller->InitRecord();
                t.controller->StartMove(BillardPhysicsData({}, {}, {}, {}), false, {});
                ball->physics()->CueStrike(into * 0.6f, {});
                ASSERT_TRUE(t.RunShot());
                EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{pocketData.id, 1}}));
            }
        }
    }
}

// Through the real simulation: the cue ball struck hard from the table's centre in every direction runs
// round the cushions, into the concave corners and the narrow ends, and never leaves the cloth but by a
// pocket.
TEST(ShippedTablePocketsTest, AHardShotInAnyDirectionStaysOnTheCloth) {
    constexpr int kDirections = 16;
    for (const int id : ShippedTableIds()) {
        for (int d = 0; d < kDirections; ++d) {
            const float angle = glm::two_pi<float>() * (static_cast<float>(d) + 0.37f) / kDirections;
            SCOPED_TRACE(fmt::format("table {} at {:.0f} degrees", id, glm::degrees(angle)));
            billardtest::BillardTable t(id);
            ASSERT_NE(t.flow.table, nullptr);
            Billard* cue =
                t.controller->SetCueBillard({0, std::vector<float>{0.0f, 0.0f, 0.0f}, std::nullopt});
            ASSERT_NE(cue, nullptr);
            t.Strike(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * 4.5f);
            int frames = 0;
            for (; frames < 3000 && t.controller->isBillardsMoving; ++frames) {
                t.Frames(1);
                if (cue->PhysicsState() == BillardState::pocketed)
                    break;
                const glm::vec3 at = cue->GetTransform().Position();
                ASSERT_TRUE(t.flow.table->bounds().Contains(at))
                    << "the cue ball left the cloth at (" << at.x << ", " << at.z << ") in frame " << frames;
            }
            EXPECT_LT(frames, 3000);
        }
    }
}

} // namespace
} // namespace game

/*
 * Draws tables into an offscreen target and reads pixels back to check the skin colours, the
 * table's parts and the cached table layer. Tests build a table in the world, set up a frame,
 * draw, and turn world points into pixels through the same camera. A frame has to come before
 * drawing or reading, since it creates the target and places the camera. Built tables are listed
 * as roots so that teardown can destroy them.
 */
#include "game/billiards/TableView.h"

#include "engine/core/GameObject.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableAtlasSO.h"
#include "game/billiards/TableData.h"
#include "tests/game/billiards/ShippedTables.h"
#include "tests/game/billiards/ViewScene.h"

#include <cstdint>
#include <vector>

namespace game {
namespace {

using engine::render::Color;
using viewtest::Describe;

class TableViewTest : public viewtest::ViewScene {
protected:
    void TearDown() override {
        // The tables go first, while the target, the caches and the engine fixture that the base
        // teardown releases are still there.
        for (engine::GameObject* root : roots)
            GetEngine().GetWorld().DestroyNow(root);
        ViewScene::TearDown();
    }
    Table* Build(int id) {
        auto data = TableData::Load(id);
        EXPECT_TRUE(data.Ok()) << data.ErrorMessage();
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and null returned; callers assert on the result.
        if (!data.Ok())
            return nullptr;
        auto table = Table::Build(data.Value(), world);
        EXPECT_TRUE(table.Ok()) << table.ErrorMessage();
        if (!table.Ok())
            return nullptr;
        // A test that destroys its table itself must also take this entry out, or TearDown would
        // destroy it a second time.
        roots.push_back(&table.Value()->GetGameObject());
        return table.Value();
    }
    [[nodiscard]] glm::vec2 Pixel(glm::vec3 at) const { return camera.WorldToScreen(at); }

    BillardWorld world;
    std::vector<engine::GameObject*> roots;
};

// Which of the channels leads, by a clear margin.
bool Leads(Color c, float Color::*channel) {
    const float lead = c.*channel;
    // A channel of 0.75 leads others at 0.6, but not one at 0.7, since 0.7 + 0.12 is 0.82.
    for (float Color::*other : {&Color::r, &Color::g, &Color::b})
        if (other != channel && lead < c.*other + 0.12f)
            return false;
    return true;
}

TEST_F(TableViewTest, ACornerShowsClothCushionRailAndPocketInTheSkinsColours) {
    Table* table = Build(1);
    ASSERT_NE(table, nullptr);
    TableSkinData skin;
    skin.id = 1;
    // Cloth leads in blue, cushion in red, the rail is strong in both red and green, and the
    // pocket is black, so one pixel tells which part covers it.
    skin.colors = {{"cloth", "#2040c0"}, {"cushion", "#c02020"}, {"rail", "#d0c020"}, {"pocket", "#000000"}};
    table->GetGameObject().GetComponent<TableView>()->SetSkin(skin);
    // The top right corner of the classic table: cushion lines x = 0.44 and z = 0.88, the pocket at
    // (0.4325, 0.8725) of radius 0.06.
    Frame(400, 400, {0.36f, 0, 0.8f}, 1600.0f);
    Draw();
    Save("table_1_corner");
    const Color cloth = At(Pixel({0.33f, 0, 0.75f}));
    EXPECT_TRUE(Leads(cloth, &Color::b)) << "cloth " << Describe(cloth);
    // Across the right cushion (the cloth ends at x = 0.44) and down through the top one (z = 0.88).
    for (glm::vec3 onCushion : {glm::vec3(0.452f, 0, 0.72f), glm::vec3(0.3f, 0, 0.892f)}) {
        const Color cushion = At(Pixel(onCushion));
        EXPECT_TRUE(Leads(cushion, &Color::r)) << "cushion " << Describe(cushion);
    }
    // 0.003 units short of the line at 0.44, about 5 pixels at this scale, so a cushion drawn
    // slightly too far in would show.
    EXPECT_TRUE(Leads(At(Pixel({0.437f, 0, 0.72f})), &Color::b)) << "cloth up to the cushion line";
    // The 400 pixel view spans 0.25 units, x from 0.235 to 0.485, which leaves this point 8 pixels
    // inside the edge.
    const Color rail = At(Pixel({0.48f, 0, 0.72f}));
    EXPECT_TRUE(rail.r > 0.6f && rail.g > 0.6f && rail.b < 0.3f) << "rail " << Describe(rail);
    // The pocket's centre lies inside both cushion lines, so a dark pixel here shows the pocket
    // drawn over the cloth.
    const Color pocket = At(Pixel({0.4325f, 0, 0.8725f}));
    EXPECT_LT(std::max({pocket.r, pocket.g, pocket.b}), 0.12f) << "pocket " << Describe(pocket);
}

TEST_F(TableViewTest, EveryShippedTableIsDrawnInItsOwnSkin) {
    for (const int id : billardtest::ShippedTableIds()) {
        SCOPED_TRACE(id);
        Table* table = Build(id);
        ASSERT_NE(table, nullptr);
        const auto skin = TableSkinData::Load(id);
        ASSERT_TRUE(skin.Ok()) << skin.ErrorMessage();
        const TableLook look = TableLook::FromSkin(skin.Value());
        table->SetLevel(2040);
        Frame(300, 500, {0, 0, 0}, 220.0f);
        Draw();
        Save("table_" + std::to_string(id));
        const TableView* view = table->GetGameObject().GetComponent<TableView>();
        EXPECT_EQ(view->Look().cloth, look.cloth) << "the view read the table's skin";
        // The middle of the cloth: the cloth colour brightened by its light, at most a third of the way to
        // white.
        const Color middle = At(Pixel({0, 0, -0.3f}));
        EXPECT_EQ(At({2, 2}), Color::Black()) << "beyond the rails is the clear colour";
        // A cloth channel of 0.4 gives 0.4 + 0.6 * 0.34 = 0.604, so with the slack of 0.03 the
        // drawn value may lie between 0.37 and 0.634.
        const Color lit = look.cloth.Lerp(Color::White(), 0.34f);
        for (float Color::*channel : {&Color::r, &Color::g, &Color::b}) {
            EXPECT_GE(middle.*channel, look.cloth.*channel - 0.03f) << Describe(middle);
            EXPECT_LE(middle.*channel, lit.*channel + 0.03f) << Describe(middle);
        }
        // Destroyed within the loop so that the next picture holds one table only. If an assertion
        // returns early, the entry is still listed and TearDown takes the table.
        GetEngine().GetWorld().DestroyNow(&table->GetGameObject());
        roots.pop_back();
    }
}

// The table is drawn once into a cached layer; a moved camera or a new skin must show, as a table drawn
// afresh would.
TEST_F(TableViewTest, TheCachedTableFollowsTheCameraAndTheSkin) {
    Table* table = Build(1);
    ASSERT_NE(table, nullptr);
    TableView* view = table->GetGameObject().GetComponent<TableView>();
    const auto bytes = [this] {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < m_target->Height(); ++y)
            for (int x = 0; x < m_target->Width(); ++x)
                out.push_back(m_target->PixelRgba(x, y));
        return out;
    };
    TableSkinData blue;
    blue.id = 1;
    blue.colors = {{"cloth", "#2040c0"}};
    struct Step {
        const char* what;
        glm::vec3 centre;
        bool blueSkin;
    };
    const Step steps[] = {{"first", {0, 0, 0}, false},
                          {"camera moved", {0.12f, 0, -0.2f}, false},
                          {"skin changed", {0.12f, 0, -0.2f}, true}};
    Frame(300, 500, steps[0].centre, 220.0f);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Moves the camera but keeps the target, so from the second step on this draw meets the
        // layer cached by the step before.
        camera.SetCenter(step.centre);
        if (step.blueSkin)
            view->SetSkin(blue);
        Draw();
        const std::vector<std::uint32_t> kept = bytes();
        Frame(300, 500, step.centre, 220.0f); // a new target: nothing cached
        Draw();
        // Every pixel must match exactly, with no tolerance.
        EXPECT_TRUE(kept == bytes());
    }
    // The two pictures would also agree if both ignored the new skin; this rules that out.
    EXPECT_TRUE(Leads(At(Pixel({0.05f, 0, -0.2f})), &Color::b)) << "the blue cloth shows";
}

} // namespace
} // namespace game

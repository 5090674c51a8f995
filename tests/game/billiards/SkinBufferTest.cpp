/*
 * Tests the buffer that shows cues and tables, keeps the instances it has made, and hands them out
 * again. The fixture registers view factories that count their calls, loads a small catalogue and
 * gives the buffer a physics world. Cue tests compare returned pointers, parents and factory
 * counts to tell reuse from a new instance. Table tests cast rays into the world, because a hidden
 * table must also stop meeting balls.
 */
#include "game/billiards/SkinBuffer.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/billiards/CueSkin.h"
#include "game/billiards/PocketTrigger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SimScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace game {
namespace {

/// A catalogue of three cues, all pictures present; the views are the test's templates.
class TestCatalogue final : public CueSkinDataSet {
protected:
    // Every path yields a sprite, so no test depends on picture files, and the path asked for can
    // be read back from the result.
    std::optional<CueSkinSprite> LoadSprite(const std::string& path) override {
        return CueSkinSprite{path, 48, 48};
    }
};

nlohmann::ordered_json Cue(int id, const char* view) {
    return {{"id", id}, {"name", "Cue " + std::to_string(id)}, {"viewFileName", view}};
}

class SkinBufferTest : public simtest::SimScene {
protected:
    void SetUp() override {
        engine::Templates::Clear();
        for (const char* view : {"Cue/view_a", "Cue/view_b"})
            engine::Templates::Register(view, [this, view](engine::GameObject* under) {
                ++made[view];
                engine::GameObject* root = engine::GameObject::Create(view, under);
                CueSkin* skin = root->AddComponent<CueSkin>();
                skin->shadowTrans = engine::GameObject::Create("Shadow", root)->AddComponent<CueSprite>();
                skin->skinTrans = engine::GameObject::Create("Skin", root)->AddComponent<CueSprite>();
                skin->shadowTrans->width = 48;
                return root;
            });
        // Cue 1002 is a proper catalogue entry, but no factory is registered for its view;
        // ACueWithoutAViewShowsNothing relies on that.
        ASSERT_TRUE(catalogue.LoadJson({{"defaultData", Cue(1000, "view_a")},
                                        {"normalDatas", {Cue(1001, "view_b"), Cue(1002, "view_missing")}}}));
        buffer = engine::GameObject::Create("SkinBuffer")->AddComponent<SkinBuffer>();
        buffer->cueSkinDataSet = &catalogue;
        buffer->tableAtlas = &atlas;
        buffer->SetWorld(world);
        parent = &engine::GameObject::Create("CueParent")->GetTransform();
    }
    void TearDown() override {
        engine::Templates::Clear();
        SimScene::TearDown();
    }
    // Meant for ids in the catalogue: the lookup result is dropped, so a failed lookup would go
    // unnoticed here.
    CueSkinData Data(int id) {
        CueSkinData data;
        (void)catalogue.TryGetData(id, data);
        return data;
    }
    // Casts from the table centre for at most 3 units against one layer alone. Triggers are
    // included so that a collider which only reports overlaps still counts as a hit.
    bool HitsOnLayer(int layer, glm::vec3 direction) {
        return world.Physics()
            .RayCast({.origin = {0, 0, 0},
                      .direction = direction,
                      .maxDistance = 3.0f,
                      .layerMask = engine::LayerBit(layer),
                      .includeTriggers = true})
            .has_value();
    }

    TestCatalogue catalogue;
    TableAtlasSO atlas;
    SkinBuffer* buffer = nullptr;
    engine::Transform* parent = nullptr;
    std::map<std::string, int> made;
};

TEST_F(SkinBufferTest, TheFirstBufferIsTheInstance) {
    // SetUp has already made one buffer, so this one comes second and must not take its place.
    engine::GameObject::Create("Second")->AddComponent<SkinBuffer>();
    EXPECT_EQ(SkinBuffer::Instance(), buffer);
}

TEST_F(SkinBufferTest, ShowingAnotherCueHidesTheLastAndBothKeepTheirInstances) {
    engine::GameObject* a = buffer->ShowCueSkin(Data(1000), parent, false);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Parent(), parent);
    EXPECT_EQ(buffer->CurrentCueSkin(), a->GetComponent<CueSkin>());

    engine::GameObject* b = buffer->ShowCueSkin(Data(1001), parent, false);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->ActiveSelf());
    // A hidden cue moves back under the buffer, so it no longer hangs on the parent it was shown
    // under.
    EXPECT_EQ(a->GetTransform().Parent(), &buffer->GetTransform());
    EXPECT_EQ(buffer->CurrentCueSkin(), b->GetComponent<CueSkin>());

    EXPECT_EQ(buffer->ShowCueSkin(Data(1000), parent, true), a);
    EXPECT_FALSE(b->ActiveSelf());
    // Three shows but one factory call per view: the third show took the first instance from the
    // buffer.
    EXPECT_EQ(made["Cue/view_a"], 1);
    EXPECT_EQ(made["Cue/view_b"], 1);
}

TEST_F(SkinBufferTest, TheObtainedDisplayHasItsOwnInstanceAndLeavesTheGameCueAlone) {
    engine::GameObject* game = buffer->ShowCueSkin(Data(1000), parent, false);
    // Same cue and same parent as the game's, yet a separate instance is needed, since both are
    // visible at once.
    engine::GameObject* got = buffer->ShowCueGotSkin(Data(1000), parent);
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, game);
    EXPECT_TRUE(game->ActiveSelf());
    EXPECT_EQ(buffer->CurrentCueSkin(), game->GetComponent<CueSkin>());
    const CueSkin* skin = got->GetComponent<CueSkin>();
    // The skin is drawn one step above its shadow.
    EXPECT_EQ(skin->skinTrans->sortingOrder, 102);
    EXPECT_EQ(skin->shadowTrans->sortingOrder, 101);

    buffer->ReturnCueSkinGot(got);
    EXPECT_FALSE(got->ActiveSelf());
    EXPECT_EQ(got->GetTransform().Parent(), &buffer->GetTransform());
    EXPECT_EQ(buffer->ShowCueGotSkin(Data(1000), parent), got);
    // One instance for the game and one for the obtained display; showing the latter again after
    // its return made no third.
    EXPECT_EQ(made["Cue/view_a"], 2);

    buffer->GameInitHide();
    EXPECT_EQ(buffer->CurrentCueSkin(), nullptr);
    EXPECT_FALSE(game->ActiveSelf());
}

TEST_F(SkinBufferTest, ACueWithoutAViewShowsNothing) {
    // A cue is shown first, so the null current skin at the end proves that a failed show also
    // drops the previous cue.
    buffer->ShowCueSkin(Data(1000), parent, false);
    testsupport::LogCapture log;
    EXPECT_EQ(buffer->ShowCueSkin(Data(1002), parent, false), nullptr);
    EXPECT_TRUE(log.Contains("CueSkin Id 1002 not in DataSet..."));
    EXPECT_EQ(buffer->CurrentCueSkin(), nullptr);
}

TEST_F(SkinBufferTest, NamesAndIconsComeFromTheCatalogueWithTheDefaultForAnUnknownId) {
    EXPECT_EQ(buffer->GetCueSkinName(1001), "Cue 1001");
    // Id 5 is not in the catalogue, so the default entry 1000 answers.
    EXPECT_EQ(buffer->GetCueSkinName(5), "Cue 1000");
    ASSERT_TRUE(buffer->GetCueSkinSprite(1001));
    // The entries made by Cue() name no picture, so the path ends at the folder.
    EXPECT_EQ(buffer->GetCueSkinSprite(1001)->path, "Art/Cue/");
}

TEST_F(SkinBufferTest, OnlyTheTableShownMeetsBallsAndItIsBuiltOnce) {
    Table* first = buffer->ShowTable(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(buffer->currentTableTourSkin.Get(), nullptr);
    EXPECT_EQ(buffer->currentTableTourSkin->GetTransform().Parent(), &first->GetTransform());
    // The height is zeroed before normalising, so the ray runs level from the centre towards the
    // pocket.
    const glm::vec3 pocket = glm::normalize(first->Pockets().front()->position() * glm::vec3(1, 0, 1));
    EXPECT_TRUE(HitsOnLayer(BillardWorld::kCushionLayer, {0, 0, 1}));
    EXPECT_TRUE(HitsOnLayer(BillardWorld::kPocketLayer, pocket));

    buffer->HideCurrentTable();
    EXPECT_EQ(buffer->CurrentTable(), nullptr);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(HitsOnLayer(BillardWorld::kCushionLayer, {0, 0, 1}));
    EXPECT_FALSE(HitsOnLayer(BillardWorld::kPocketLayer, pocket));

    Table* second = buffer->ShowTable(2);
    ASSERT_NE(second, nullptr);
    // Table 1 comes back as the same object, and table 2 is hidden without a call to
    // HideCurrentTable.
    EXPECT_EQ(buffer->ShowTable(1), first);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_TRUE(HitsOnLayer(BillardWorld::kCushionLayer, {0, 0, 1}));
    // Showing table 1 twice left a single entry under its path, so no second copy was built.
    EXPECT_EQ(buffer->skinBufferDic.at(TableData::PathOf(1)).size(), 1u);
}

TEST_F(SkinBufferTest, AMissingTableShowsNothing) {
    ASSERT_NE(buffer->ShowTable(1), nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(buffer->ShowTable(404), nullptr);
    // The table and its tour skin are looked up separately, and each reports its own failure.
    EXPECT_TRUE(log.Contains("Do Not Have Table 404"));
    EXPECT_TRUE(log.Contains("Do Not Have Table TourSkin 404"));
    EXPECT_EQ(buffer->CurrentTable(), nullptr);
    // The earlier table's cushions must be gone too, even though no new table replaced them.
    EXPECT_FALSE(HitsOnLayer(BillardWorld::kCushionLayer, {0, 0, 1}));
}

} // namespace
} // namespace game

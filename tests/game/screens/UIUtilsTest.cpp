/*
 * Runs the diamond flight on a small canvas and checks what it pays, when it pays and where a copy
 * lands. A factory builds each copy, one callback reports the amounts and another the end, and the
 * fixture gathers both in m_steps and m_completes. Time moves only when a test runs it, so results
 * are read after enough seconds have passed. The zero-copy and wrong-template tests instead expect
 * their answer before the call returns.
 */
#include "game/screens/UIUtils.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UIUtilsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        m_header = engine::GameObject::Create("Header", root);
        m_header->AddComponent<engine::ui::RectNode>();
        engine::GameObject* icon = engine::GameObject::Create("Icon", m_header);
        m_target = icon->AddComponent<engine::ui::RectNode>();
        // The position is measured from anchors at (1, 1), so a copy with other anchors would land
        // elsewhere even with the same (-100, -80).
        m_target->SetAnchors({1, 1}, {1, 1});
        m_target->SetAnchoredPosition({-100, -80});
    }
    // The RectNode makes the copy acceptable to the flight, and the Image carries the alpha that
    // the arrival test reads.
    static engine::GameObject* Diamond(engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("Diamond", parent);
        go->AddComponent<engine::ui::RectNode>()->SetSizeDelta({60, 60});
        go->AddComponent<engine::ui::Image>();
        return go;
    }
    /// Copies flying under the target's parent, the target itself left out.
    int Flying() const { return static_cast<int>(m_header->GetTransform().ChildCount()) - 1; }

    engine::GameObject* m_header = nullptr;
    engine::ui::RectNode* m_target = nullptr;
    std::vector<int> m_steps;
    int m_completes = 0;
};

// The steps hold one amount per copy, in order of arrival, and add up to the total.
struct PayoutCase {
    int copies;
    int total;
    std::vector<int> steps;
};

TEST_F(UIUtilsTest, EachArrivalPaysAShareAndTheLastPaysTheRestThenCompletes) {
    // Shares are whole-number quotients: 10 over 4 copies gives 2 each, and the last pays 10 - 3 *
    // 2 = 4. With 3 over 5 the share is 0, so four arrivals pay nothing and the fifth pays 3.
    for (const PayoutCase& c : {PayoutCase{4, 10, {2, 2, 2, 4}}, PayoutCase{3, 9, {3, 3, 3}},
                                PayoutCase{1, 5, {5}}, PayoutCase{5, 3, {0, 0, 0, 0, 3}}}) {
        m_steps.clear();
        m_completes = 0;
        game::UIUtils::FlyDiamond(
            Diamond, m_target, c.copies, c.total, [&](int n) { m_steps.push_back(n); },
            [&] { ++m_completes; });
        EXPECT_EQ(Flying(), c.copies) << "the copies hang under the target's parent";
        // One second falls inside the 1.5 s of bobbing that precedes the flight.
        RunSeconds(1.0);
        EXPECT_TRUE(m_steps.empty()) << "nothing arrives before the bobbing ends";
        RunSeconds(2.0);
        EXPECT_EQ(m_steps, c.steps) << c.copies << " copies paying " << c.total;
        EXPECT_EQ(m_completes, 1);
        Frames(1);
        EXPECT_EQ(Flying(), 0) << "each copy is destroyed on arrival";
    }
}

TEST_F(UIUtilsTest, ACopyArrivesOnTheTargetWithTheTargetsAnchors) {
    // This reference turns false once the copy is destroyed, which the last check relies on.
    engine::Ref<engine::ui::RectNode> copy;
    glm::vec2 arrivedAt{0.0f};
    float alphaAtArrival = 0.0f;
    game::UIUtils::FlyDiamond(
        [&](engine::GameObject* parent) {
            engine::GameObject* go = Diamond(parent);
            copy = go->GetComponent<engine::ui::RectNode>();
            return go;
        },
        m_target, 1, 1,
        [&](int) {
            ASSERT_TRUE(copy) << "the copy is still there as it pays";
            arrivedAt = copy->AnchoredPosition();
            alphaAtArrival = copy->GetGameObject().GetComponent<engine::ui::Image>()->color.a;
        },
        [&] { ++m_completes; });
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->AnchorMin(), m_target->AnchorMin());
    EXPECT_FLOAT_EQ(copy->GetGameObject().GetComponent<engine::ui::Image>()->color.a, 0.0f);
    // 2.1 s stops just short of the 2.2 s and the next 0.2 s passes it, bounding the duration from
    // both sides.
    RunSeconds(2.1);
    EXPECT_EQ(m_completes, 0) << "three 0.5 s bobs and a 0.7 s flight take 2.2 s";
    RunSeconds(0.2);
    EXPECT_EQ(m_completes, 1);
    EXPECT_NEAR(arrivedAt.x, -100.0f, 1e-3f);
    EXPECT_NEAR(arrivedAt.y, -80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(alphaAtArrival, 1.0f);
    EXPECT_FALSE(copy);
}

TEST_F(UIUtilsTest, ATemplateThatIsNoInterfaceNodeLogsAnErrorAndOnlyCompletes) {
    testsupport::LogCapture log;
    game::UIUtils::FlyDiamond(
        [](engine::GameObject* parent) { return engine::GameObject::Create("Plain", parent); }, m_target, 3,
        10, [&](int n) { m_steps.push_back(n); }, [&] { ++m_completes; });
    EXPECT_TRUE(log.Contains("instance of diamond should be a canvas object typeof(RectTransform)"));
    EXPECT_EQ(m_completes, 1);
    RunSeconds(3.0);
    EXPECT_TRUE(m_steps.empty());
    EXPECT_EQ(m_completes, 1);
}

TEST_F(UIUtilsTest, NoCopiesPayTheWholeAmountAtOnce) {
    game::UIUtils::FlyDiamond(
        Diamond, m_target, 0, 10, [&](int n) { m_steps.push_back(n); }, [&] { ++m_completes; });
    // No frame has run since the call, so the payout came from inside it.
    EXPECT_EQ(m_steps, std::vector<int>{10});
    EXPECT_EQ(m_completes, 1);
}

} // namespace

/*
 * Checks an overlay that shows for half a second, hides itself and then runs a callback. The
 * fixture builds it on a fresh canvas, and the tests move engine time to just before and just
 * after the 0.5 s mark, with the recorded numbers telling which callback ran.
 */
#include "game/screens/Adbreak.h"

#include "engine/core/GameObject.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AdbreakTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { m_overlay = game::Adbreak::Build(*engine::GameObject::Create("Canvas")); }
    bool Up() const { return m_overlay->GetGameObject().ActiveSelf(); }

    game::Adbreak* m_overlay = nullptr;
    std::vector<int> m_actions;
};

TEST_F(AdbreakTest, StaysUpHalfASecondThenHidesAndRunsItsAction) {
    EXPECT_FALSE(Up()) << "hidden until shown";
    m_overlay->Show([this] {
        m_actions.push_back(1);
        EXPECT_FALSE(Up()) << "hidden before the action runs";
    });
    EXPECT_TRUE(Up());
    RunSeconds(0.45);
    EXPECT_TRUE(m_actions.empty());
    RunSeconds(0.1);
    EXPECT_EQ(m_actions, (std::vector<int>{1}));
    m_overlay->Show({}); // an empty action only shows and hides
    RunSeconds(0.55);
    EXPECT_FALSE(Up());
}

TEST_F(AdbreakTest, ASecondShowRestartsTheWaitAndOnlyItsActionRuns) {
    m_overlay->Show([this] { m_actions.push_back(1); });
    RunSeconds(0.3);
    // The first wait would end at 0.5 s. The check below falls at 0.75 s and still finds the
    // overlay up; it is gone by 0.85 s, past the new end at 0.8 s.
    m_overlay->Show([this] { m_actions.push_back(2); });
    RunSeconds(0.45);
    EXPECT_TRUE(Up()) << "0.5 s after the second show, not the first";
    EXPECT_TRUE(m_actions.empty());
    RunSeconds(0.1);
    EXPECT_EQ(m_actions, (std::vector<int>{2}));
    EXPECT_FALSE(Up());
}

TEST_F(AdbreakTest, HidingDuringAShowingDropsItsAction) {
    m_overlay->Show([this] { m_actions.push_back(1); });
    RunSeconds(0.2);
    m_overlay->Hide();
    EXPECT_FALSE(Up());
    RunSeconds(1.0);
    EXPECT_TRUE(m_actions.empty());
}

} // namespace

// The guards screens put around an ad's answer: the answer acts only while its screen still shows, and a
// press lock never waits for an answer that may not come.

#include "game/screens/PressLock.h"
#include "game/screens/UIBase.h"

#include "engine/core/GameObject.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using AdAnswerGuardsTest = testsupport::EngineFixture;

TEST_F(AdAnswerGuardsTest, AnAnswerAfterItsScreenExitedIsIgnored) {
    auto* screen = engine::GameObject::Create("Revive")->AddComponent<game::UIBase>();
    screen->Init();
    std::vector<bool> answers;
    const auto record = [&](bool rewarded) { answers.push_back(rewarded); };

    screen->OnEnter();
    std::function<void(bool)> inTime = screen->WhileShown(record);
    inTime(true);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    std::function<void(bool)> late = screen->WhileShown(record);
    screen->OnExit();
    late(true);
    screen->OnEnter(); // shown again: still an answer to the earlier showing
    late(true);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    std::function<void(bool)> gone = screen->WhileShown(record);
    engine::Destroy(&screen->GetGameObject());
    Frames(1);
    gone(true);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(AdAnswerGuardsTest, APressLockFreesItselfWhenNoAnswerComes) {
    game::PressLock lock(1.0f);
    EXPECT_TRUE(lock.TryLock());
    EXPECT_FALSE(lock.TryLock()) << "a second tap of the same press does nothing";
    Frames(30);
    EXPECT_FALSE(lock.TryLock());
    Frames(31);
    EXPECT_TRUE(lock.TryLock()) << "no answer came: the button works again after a second";
    lock.Release();
    EXPECT_FALSE(lock.Locked()) << "an answer frees it at once";
}

} // namespace

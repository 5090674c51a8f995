// The cue-obtained overlay over every screen: it shows the cue obtained, takes taps only once it has come
// in, and its Continue closes it.

#include "game/screens/CueSkinGetAnimation.h"

#include "engine/core/GameObject.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/screens/UIItemManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

namespace {

class CueSkinGetAnimationTest : public testsupport::UiFixture {
protected:
    // The base SetUp comes first because the item manager is built under its canvas. The overlay
    // is read after one frame, and a null one fails the ASSERT, which makes GoogleTest skip the
    // test body.
    void SetUp() override {
        UiFixture::SetUp();
        m_items = game::UIItemManager::CreateDefault(m_canvas->GetGameObject());
        Frames(1);
        m_overlay = m_items->cueSkinGetAnimation.Get();
        ASSERT_NE(m_overlay, nullptr);
    }
    static constexpr glm::vec2 kContinue{0.0f, -440.0f};

    game::UIItemManager* m_items = nullptr;
    game::CueSkinGetAnimation* m_overlay = nullptr;
};

TEST_F(CueSkinGetAnimationTest, TheCueObtainedShowsAndContinueClosesItOnceItHasComeIn) {
    EXPECT_FALSE(m_overlay->Shown());
    m_items->ShowCueSkin(2001);
    EXPECT_TRUE(m_overlay->Shown());
    game::CueSkinData eagle;
    ASSERT_TRUE(game::CueSkinDataSet::Get().TryGetData(2001, eagle));
    EXPECT_EQ(m_overlay->nameText->Text(), "Eagle Cue  " + eagle.Grade());
    // Long enough for the icon to be fully opaque, yet still too early for the overlay to take
    // taps.
    RunSeconds(0.6);
    EXPECT_FALSE(m_overlay->cueIcon->sprite->empty()) << "the cue's icon";
    EXPECT_FLOAT_EQ(m_overlay->cueIcon->color.Get().a, 1.0f);
    Tap(kContinue);
    // A close is over within 0.25 s, as the end of the test shows, so 0.3 s would reveal an early
    // tap that had been accepted.
    RunSeconds(0.3);
    EXPECT_TRUE(m_overlay->Shown()) << "a tap while it comes in does nothing";
    EXPECT_EQ(m_overlay->cueId, 2001);
    RunSeconds(0.4);
    Tap(kContinue);
    RunSeconds(0.25);
    EXPECT_FALSE(m_overlay->Shown());
    // Closing also resets the id to -1, so no cue is remembered once the overlay is gone.
    EXPECT_EQ(m_overlay->cueId, -1);
}

TEST_F(CueSkinGetAnimationTest, AnUnknownCueShowsNothingAndSaysSo) {
    // The capture has to exist before the call, or the message would be missed.
    testsupport::LogCapture log;
    m_items->ShowCueSkin(77);
    EXPECT_FALSE(m_overlay->Shown());
    EXPECT_TRUE(log.Contains("Cue skin 77"));
}

} // namespace

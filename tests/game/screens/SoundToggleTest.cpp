/*
 * Checks a switch whose knob sits at plus or minus changeX and whose two images share the track
 * between them. Init places everything at once, while Set slides the knob over several frames, and
 * the fills are worked out from where the knob is.
 */
#include "game/screens/SoundToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

namespace {

class SoundToggleTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::ui::RectNode* node = Node("Switch", m_canvas->GetGameObject(), {100, 40});
        m_toggle = node->GetGameObject().AddComponent<game::SoundToggle>();
        m_toggle->changeX = 30.0f;
        m_toggle->toggleTrans = Node("Knob", node->GetGameObject(), {36, 36});
        m_toggle->enableImage =
            Node("On", node->GetGameObject(), {100, 40})->GetGameObject().AddComponent<engine::ui::Image>();
        m_toggle->disableImage =
            Node("Off", node->GetGameObject(), {100, 40})->GetGameObject().AddComponent<engine::ui::Image>();
    }
    float KnobX() const { return m_toggle->toggleTrans->AnchoredPosition().x; }
    float OnFill() const { return m_toggle->enableImage->fillAmount.Get(); }
    float OffFill() const { return m_toggle->disableImage->fillAmount.Get(); }

    game::SoundToggle* m_toggle = nullptr;
};

TEST_F(SoundToggleTest, InitPlacesTheKnobAndSplitsTheFills) {
    m_toggle->Init(true);
    EXPECT_FLOAT_EQ(KnobX(), 30.0f);
    // With changeX at 30 on a track 100 wide, the knob at 30 leaves (50 + 30) / 100 = 0.8 to the
    // on image and the remaining 0.2 to the off image.
    EXPECT_FLOAT_EQ(OnFill(), 0.8f);
    EXPECT_FLOAT_EQ(OffFill(), 0.2f);
    m_toggle->Init(false);
    EXPECT_FLOAT_EQ(KnobX(), -30.0f);
    EXPECT_FLOAT_EQ(OnFill(), 0.2f);
    EXPECT_FLOAT_EQ(OffFill(), 0.8f);
}

TEST_F(SoundToggleTest, SetSlidesTheKnobWithTheFillsFollowingAndTheSameValueDoesNothing) {
    m_toggle->Init(false);
    m_toggle->Set(false);
    Frames(2);
    EXPECT_FLOAT_EQ(KnobX(), -30.0f);

    m_toggle->Set(true);
    Frames(3);
    // Under way: the fills follow the knob.
    EXPECT_GT(KnobX(), -30.0f);
    EXPECT_LT(KnobX(), 30.0f);
    // Holds at any knob position on the way: at 0 both fills would be 0.5.
    EXPECT_NEAR(OnFill(), (50.0f + KnobX()) / 100.0f, 1e-5f);
    EXPECT_NEAR(OffFill(), 1.0f - OnFill(), 1e-5f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(KnobX(), 30.0f);
    EXPECT_NEAR(OnFill(), 0.8f, 1e-5f);
}

} // namespace

/*
 * Drives the connection overlay by stepping time and tapping canvas positions, then checks its
 * visible state and which callbacks ran. One test covers the delayed layer and its popup, the
 * other the delayed switch-off. Popup callbacks append to one list, so a stale or repeated call
 * shows up as an extra entry.
 */
#include "tests/game/services/ServicesContext.h"

#include <gmock/gmock.h>

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class WebConnectingTest : public ServicesTest {
protected:
    WebConnecting& Overlay() { return *UIExtension::Instance()->webConnecting.Get(); }
    // The popup's buttons, on its panel at the centre of the canvas.
    static constexpr glm::vec2 kRetryButton{0.0f, -220.0f};
    static constexpr glm::vec2 kCloseButton{370.0f, 330.0f};
};

TEST_F(WebConnectingTest, TheLayerShowsAfterItsDelayAndThePopupOpensOnce) {
    WebConnecting& overlay = Overlay();
    overlay.Show(0.5f);
    EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
    // 0.4 s falls short of the 0.5 s delay; the next 0.3 s brings the total to 0.7 s, past it.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(overlay.canvasGroup->alpha, 0.0f) << "still waiting";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(overlay.canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(overlay.canvasGroup->interactable);
    EXPECT_FALSE(overlay.IsPopShowed());

    std::vector<std::string> pressed;
    overlay.ShowPop(
        false, "No connection", "Check the network", [&] { pressed.push_back("retry 1"); },
        [&] { pressed.push_back("close 1"); });
    // Its callback must be dropped with its texts, so "retry 2" never reaches the list.
    overlay.ShowPop(true, "Other", "Other", [&] { pressed.push_back("retry 2"); }, {});
    EXPECT_EQ(overlay.error_msg_1->Text(), "No connection") << "an open popup is kept as it is";
    EXPECT_FALSE(overlay.close_go->ActiveSelf());
    RunSeconds(0.3);
    TapOverlay(kCloseButton);
    EXPECT_TRUE(pressed.empty()) << "the close button is hidden";
    TapOverlay(kRetryButton);
    EXPECT_THAT(pressed, ElementsAre("retry 1"));
    EXPECT_FALSE(overlay.IsPopShowed());

    // The retry tap closed the popup, so this call takes effect and replaces "close 1".
    overlay.ShowPop(true, "Still nothing", "", {}, [&] { pressed.push_back("close 3"); });
    RunSeconds(0.3);
    TapOverlay(kCloseButton);
    EXPECT_THAT(pressed, ElementsAre("retry 1", "close 3"));
}

TEST_F(WebConnectingTest, HideDelaySwitchesTheOverlayOffThenCallsBack) {
    WebConnecting& overlay = Overlay();
    overlay.Show(0.0f);
    RunSeconds(0.2);
    bool done = false;
    overlay.HideDelay(0.5f, [&] {
        done = true;
        EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf()) << "off before the callback";
    });
    RunSeconds(0.4);
    EXPECT_FALSE(done);
    EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
    RunSeconds(0.4);
    // Without this check, a callback that never ran would skip the expectation inside it
    // unnoticed.
    EXPECT_TRUE(done);
}

} // namespace
} // namespace game::testing

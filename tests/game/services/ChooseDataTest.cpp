/*
 * Checks the dialog that lets a player choose between the local and the cloud save, from the texts
 * of each side up to the drawn picture. The first test formats saves directly, while the others
 * open the dialog through the shared overlay, run time for its tweens and tap its buttons by
 * canvas position. Presses count only between the end of the opening and the start of the closing,
 * so the order of taps and waits matters. Saved times are formatted in local time, hence the fixed
 * zone wherever a real time is shown.
 */
#include "tests/game/services/ServicesContext.h"

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Font.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasDrawer.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

namespace game::testing {
namespace {

using ::testing::ElementsAre;

/// Runs the test in a fixed time zone, so the saved time reads the same on every machine.
class FixedZone {
public:
    // The old value is copied into a string because the pointer from getenv may not survive the
    // setenv below. tzset makes the C library take up the new zone.
    explicit FixedZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ is unset again rather than left empty, since the two can mean different zones.
    ~FixedZone() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};

TEST(ChooseDataTextsTest, EachSideShowsItsValuesOrTheirDefaults) {
    // Must live until the loop below has formatted every case.
    FixedZone utc("UTC");
    // 2026-03-04 13:05:09 UTC
    constexpr std::int64_t kSaved = 1'772'629'509;
    struct Case {
        SaveDictionary save;
        ChooseData::SideTexts texts;
    };
    // Absent values read as 0, level 1 and no time. Levels are held within limits, so 0 and -4
    // become 1 and 70000 becomes 69360. The string "12" still counts as 12, while unreadable text
    // falls back to the default. The saved time loses its seconds: 13:05:09 shows as 13:05.
    const std::vector<Case> cases = {
        {{{"CurrentCoin", 1250},
          {"PropHoldCount", 3},
          {"PropAimCount", 0},
          {"NormalLevelProgress", 57},
          {"savedTime", kSaved}},
         {"1250", "3", "0", "Level 57", "Saved: 2026/03/04\n13:05"}},
        {SaveDictionary::object(), {"0", "0", "0", "Level 1", ""}},
        {{{"NormalLevelProgress", 0}}, {"0", "0", "0", "Level 1", ""}},
        {{{"NormalLevelProgress", -4}}, {"0", "0", "0", "Level 1", ""}},
        {{{"NormalLevelProgress", 70000}}, {"0", "0", "0", "Level 69360", ""}},
        {{{"NormalLevelProgress", "12"}}, {"0", "0", "0", "Level 12", ""}},
        {{{"NormalLevelProgress", "twelve"}}, {"0", "0", "0", "Level 1", ""}},
        {{{"savedTime", "not a time"}}, {"0", "0", "0", "Level 1", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseData::TextsOf(c.save), c.texts) << c.save.dump();
}

class ChooseDataTest : public ServicesTest {};

TEST_F(ChooseDataTest, TheOverlayIsMadeOnceAboveTheScreensWithItsDialogHidden) {
    UIExtension* overlay = UIExtension::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(UIExtension::Instance(), overlay);
    EXPECT_GT(overlay->GetGameObject().GetComponent<engine::ui::Canvas>()->sortingOrder, 0);
    EXPECT_FALSE(overlay->chooseData->GetGameObject().ActiveSelf());
    EXPECT_FALSE(overlay->webConnecting->GetGameObject().ActiveSelf());
    EXPECT_FALSE(overlay->chooseData->Showing());
}

TEST_F(ChooseDataTest, ASecondShowRenewsTextsAndActionsWithoutReplayingTheOpening) {
    // Each action adds its own label, so the list tells which show and which side a press reached.
    std::vector<std::string> chosen;
    UIExtension::Dialog().ShowChooseData(
        "", {{"CurrentCoin", 10}}, {{"CurrentCoin", 20}}, [&] { chosen.push_back("first local"); },
        [&] { chosen.push_back("first cloud"); });
    ChooseData& dialog = Dialog();
    EXPECT_TRUE(dialog.Showing());
    EXPECT_EQ(dialog.userIdText->Text(), "") << "an empty id leaves the label empty";
    // The buttons wait for the opening tween.
    EXPECT_FALSE(dialog.popGroup->interactable);
    // The tap runs just one frame, so it lands while the opening tween is still going and must be
    // ignored.
    TapOverlay(kLocalButton);
    EXPECT_TRUE(chosen.empty());
    RunSeconds(0.3);
    EXPECT_TRUE(dialog.popGroup->interactable);
    EXPECT_FLOAT_EQ(dialog.canvasGroup->alpha, 1.0f);

    // The dialog is still open here, so only its texts and actions may change; full alpha and
    // scale right after the call show that no tween restarted.
    UIExtension::Dialog().ShowChooseData(
        "player-7", {{"CurrentCoin", 11}, {"NormalLevelProgress", 4}}, {{"CurrentCoin", 22}},
        [&] { chosen.push_back("second local"); }, [&] { chosen.push_back("second cloud"); });
    EXPECT_TRUE(dialog.popGroup->interactable) << "no second opening";
    EXPECT_FLOAT_EQ(dialog.popGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(dialog.popGroup->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(dialog.userIdText->Text(), "ID: player-7");
    EXPECT_THAT(TextsOf(dialog.localTexts), ElementsAre("11", "0", "0", "Level 4", ""));
    EXPECT_THAT(TextsOf(dialog.cloudTexts), ElementsAre("22", "0", "0", "Level 1", ""));

    TapOverlay(kCloudButton);
    EXPECT_THAT(chosen, ElementsAre("second cloud"));
    // Showing turns false with the press, but the object stays active until the closing tween has
    // run, as the last check shows.
    EXPECT_FALSE(dialog.Showing());
    EXPECT_FALSE(dialog.popGroup->interactable);
    TapOverlay(kLocalButton);
    EXPECT_THAT(chosen, ElementsAre("second cloud")) << "a closing dialog takes no press";
    RunSeconds(0.3);
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
}

TEST_F(ChooseDataTest, ShowingAgainWhileItClosesOpensItAgain) {
    int local = 0;
    UIExtension::Dialog().ShowChooseData(
        "", {}, {}, [&] { ++local; }, [] {});
    RunSeconds(0.3);
    Dialog().Hide();
    // Two frames leave the closing tween under way when the second show arrives.
    Frames(2);
    UIExtension::Dialog().ShowChooseData(
        "", {}, {}, [&] { ++local; }, [] {});
    // Longer than the 0.3 s that suffices for a full close, so a leftover close would have hidden
    // the dialog by now.
    RunSeconds(0.4);
    EXPECT_TRUE(Dialog().GetGameObject().ActiveSelf()) << "the earlier close no longer switches it off";
    TapOverlay(kLocalButton);
    EXPECT_EQ(local, 1);
}

TEST_F(ChooseDataTest, TheDialogIsDrawnInTheGamesArtOverTheScreens) {
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target) << target.ErrorMessage();
    std::optional<engine::render::TextureCache> textures;
    std::optional<engine::render::FontCache> fonts;
    textures.emplace(target.Value()->Native(), engine::Resources::Root());
    fonts.emplace(target.Value()->Native());
    {
        // The zone need only span this call, because the dialog writes its texts during it. The
        // local side reads 2026/01/01 00:00 and the cloud side, 25 hours later, 2026/01/02 01:00.
        FixedZone utc("UTC");
        UIExtension::Dialog().ShowChooseData(
            "local-player",
            {{"CurrentCoin", 320},
             {"PropHoldCount", 2},
             {"PropAimCount", 1},
             {"NormalLevelProgress", 14},
             {"savedTime", kNow}},
            {{"CurrentCoin", 1250},
             {"PropHoldCount", 5},
             {"PropAimCount", 3},
             {"NormalLevelProgress", 57},
             {"savedTime", kNow + 86400 + 3600}},
            [] {}, [] {});
    }
    RunSeconds(0.3);
    engine::render::Renderer renderer(target.Value()->Native());
    renderer.Clear(engine::render::Color{0.2f, 0.5f, 0.3f, 1.0f});
    engine::ui::DrawCanvases(renderer, *textures, *fonts);
    // The panel covers the centre; the dimmed layer darkens the edge.
    const engine::render::Color centre = target.Value()->Pixel(270, 585);
    // The clear colour has a green of 0.5 and a sum of 1.0. Undimmed background would therefore
    // fail the edge limit of 0.25, and a missing panel would fail the centre limit of 1.5.
    const engine::render::Color edge = target.Value()->Pixel(10, 10);
    EXPECT_GT(centre.r + centre.g + centre.b, 1.5f);
    EXPECT_LT(edge.g, 0.25f);
    // The picture is written only when this variable is set; otherwise the pixel checks stand
    // alone.
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(target.Value()->SavePng(std::filesystem::path(artefacts) / "cloud_choice.png"));
    }
    // The caches were built on the target's native handle, so they are dropped while the target is
    // still alive.
    fonts.reset();
    textures.reset();
}

} // namespace
} // namespace game::testing

/*
 * Drives AppLoop for a set number of frames on a clock the tests own, so pacing is checked in
 * exact numbers and the sleeps cost no real time. Hooks on the engine's Input and Render phases
 * cause changes, draw or count; afterwards the tests look at the recorded sleeps, the number of
 * presents, the pointer queue or the saved picture. Where a picture is read, the loop lives in an
 * inner block and is gone before the file is opened. The pointer test runs no frames and hands SDL
 * events straight to the loop.
 */
#include "engine/platform/sdl/AppLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/platform/sdl/PngProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {

// ctest runs every test with SDL_VIDEODRIVER=dummy, so a windowed loop opens a real (unseen) window.
class AppLoopTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so without the variable no test of this
    // fixture opens a window.
    void SetUp() override {
        if (SDL_getenv("SDL_VIDEODRIVER") == nullptr)
            GTEST_SKIP() << "needs SDL_VIDEODRIVER (ctest sets it to dummy)";
    }

    /// A loop on a monotonic clock that moves only by the frame's work and the sleeps asked for.
    std::unique_ptr<AppLoop> WindowedLoop(AppOptions options) {
        // Both callbacks hold the fixture's this, so a loop must not outlive its test. The sleep
        // moves m_now by exactly the time asked, with no overshoot to carry into the next frame.
        FramePacer pacer(
            AppLoop::kFrameSeconds, [this] { return m_now; },
            [this](double seconds) {
                m_sleeps.push_back(seconds);
                m_now += seconds;
            });
        return std::make_unique<AppLoop>(std::move(options), std::move(pacer));
    }

    // The engine runs on a simulated clock of its own, apart from the m_now that the pacer reads.
    Engine m_engine{EngineSettings{}, std::make_unique<SimulatedClock>(0.0)};
    // Starts away from zero, so a pacer that took its first frame to begin at 0 would show in the
    // first sleep.
    double m_now = 50.0;
    std::vector<double> m_sleeps;
};

TEST_F(AppLoopTest, AWindowedRunSleepsTheRestOfEachFrame) {
    AppOptions options;
    options.frames = 120;
    auto loop = WindowedLoop(options);
    ASSERT_TRUE(loop->Open());
    ASSERT_NE(loop->Renderer(), nullptr);
    constexpr double kWork = 0.004;
    // Something changes every frame, so every frame draws.
    m_engine.AddHook(Phase::Input, [this] { m_engine.RequestRedraw(); });
    // The frame's work is a jump of the clock inside Render. Without the redraw request above,
    // still frames would skip this hook and sleep the whole frame.
    m_engine.AddHook(Phase::Render, [this] { m_now += kWork; });

    ASSERT_TRUE(loop->Run(m_engine));
    // One sleep for each frame, the last one included. A frame of 1/60 s (16.67 ms) with 4 ms of
    // work leaves about 12.67 ms.
    ASSERT_EQ(m_sleeps.size(), 120u);
    for (std::size_t frame = 0; frame < m_sleeps.size(); ++frame)
        EXPECT_NEAR(m_sleeps[frame], AppLoop::kFrameSeconds - kWork, 1e-9) << "frame " << frame;
    EXPECT_EQ(m_engine.Time().frameCount, 120);
}

TEST_F(AppLoopTest, AWindowedScreenshotIsTheLastFrameDrawn) {
    testutil::TempFolder folder;
    AppOptions options;
    options.frames = 3;
    options.screenshot = folder / "frame.png";
    {
        auto loop = WindowedLoop(options);
        ASSERT_TRUE(loop->Open());
        SDL_Renderer* renderer = loop->Renderer();
        // The hook stays in m_engine after the loop is gone and holds its raw renderer, so the
        // engine must not run another frame after this block.
        m_engine.AddHook(Phase::Render, [renderer] {
            SDL_SetRenderDrawColor(renderer, 200, 10, 10, 255);
            SDL_RenderFillRect(renderer, nullptr);
        });
        ASSERT_TRUE(loop->Run(m_engine));
    }
    const testutil::PngFacts png = testutil::ReadPngFacts(options.screenshot);
    ASSERT_TRUE(png.loaded) << png.error;
    // Red 200 is C8 and 10 is 0A, with the full alpha FF last.
    EXPECT_EQ(png.middle, 0xC80A0AFFu) << "the picture is what the Render phase drew, not the cloth";
}

TEST_F(AppLoopTest, AHeadlessScreenshotIsDrawnByTheSoftwareRendererWithoutSleeping) {
    testutil::TempFolder folder;
    AppOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = folder / "frame.png";
    {
        auto loop = WindowedLoop(options);
        ASSERT_TRUE(loop->Open());
        SDL_Renderer* renderer = loop->Renderer();
        ASSERT_NE(renderer, nullptr) << "a headless screenshot needs a renderer to draw with";
        m_engine.AddHook(Phase::Render, [renderer] {
            SDL_SetRenderDrawColor(renderer, 10, 20, 200, 255);
            SDL_RenderFillRect(renderer, nullptr);
        });
        ASSERT_TRUE(loop->Run(m_engine));
    }
    // The loop was given the same recording pacer as the windowed ones, so an empty list means
    // that it never asked for a sleep.
    EXPECT_TRUE(m_sleeps.empty());
    const testutil::PngFacts png = testutil::ReadPngFacts(options.screenshot);
    ASSERT_TRUE(png.loaded) << png.error;
    // No size was set, so this is the default width of AppOptions.
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.middle, 0x0A14C8FFu);
}

TEST_F(AppLoopTest, AStillSceneIsPresentedOnceAndEachChangeOnceMore) {
    AppOptions options;
    options.frames = 60;
    auto loop = WindowedLoop(options);
    ASSERT_TRUE(loop->Open());
    ui::PointerQueue queue;
    // The loop gets the queue's address, so the queue has to be alive while Run polls events.
    loop->SetPointerQueue(&queue);
    GameObject* ball = GameObject::Create("Ball");
    int draws = 0;
    m_engine.AddHook(Phase::Render, [&draws] { ++draws; });
    // Frame 20 moves the ball, frame 30 writes the same place again, frame 40 clicks.
    m_engine.AddHook(Phase::Input, [this, ball] {
        const std::int64_t frame = m_engine.Time().frameCount;
        // The second write stores an equal position and must not count as a change; otherwise
        // there would be a fourth present.
        if (frame == 20 || frame == 30)
            ball->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        if (frame == 40) {
            // Pushed from inside frame 40's Input phase, after that frame has polled its events,
            // so the loop meets the click in frame 41.
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&click);
        }
    });

    ASSERT_TRUE(loop->Run(m_engine));
    EXPECT_EQ(loop->Presents(), 3) << "the first frame, the move, the click (polled the frame after)";
    EXPECT_EQ(draws, 3) << "frames that present nothing draw nothing either";
    EXPECT_EQ(m_sleeps.size(), 60u) << "every frame still takes its 1/60 s";
    EXPECT_EQ(queue.Drain().size(), 1u);
}

TEST_F(AppLoopTest, AHeadlessRunNeverSleeps) {
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    auto loop = WindowedLoop(options);
    ASSERT_TRUE(loop->Open());
    ASSERT_TRUE(loop->Run(m_engine));
    EXPECT_TRUE(m_sleeps.empty());
    // Shows that the frames did run, so the empty sleep list is not that of a loop that stopped at
    // once.
    EXPECT_EQ(m_engine.Time().frameCount, 30);
}

TEST_F(AppLoopTest, ScreenshotsAreOpaqueAtTheInterfaceSizeWhateverTheWindow) {
    // Both passes use the one m_engine, so the headless loop starts on an engine that has already
    // run three frames. Each pass has its own folder, so the first picture cannot pass for the
    // second.
    for (const bool headless : {false, true}) {
        testutil::TempFolder folder;
        AppOptions options;
        options.headless = headless;
        options.frames = 3;
        options.screenshot = folder / "frame.png";
        {
            auto loop = WindowedLoop(options);
            ASSERT_TRUE(loop->Open());
            ASSERT_TRUE(loop->Run(m_engine));
        }
        const testutil::PngFacts png = testutil::ReadPngFacts(options.screenshot);
        ASSERT_TRUE(png.loaded) << png.error;
        EXPECT_EQ(png.width, options.width) << "headless " << headless;
        EXPECT_EQ(png.height, options.height) << "headless " << headless;
        // No hook draws here: the picture holds only what the loop itself puts down, and even that
        // must leave no see-through pixel.
        EXPECT_EQ(png.notOpaque, 0) << "headless " << headless;
    }
}

// The loop is never opened, so this test needs neither the fixture nor a video driver.
TEST(AppLoopPointerTest, TheLeftMouseButtonIsTheOnePointer) {
    AppOptions options;
    options.headless = true;
    AppLoop loop(options);
    auto button = [](Uint32 type, Uint8 which, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    EXPECT_FALSE(loop.TakePointerEvent(motion)) << "no queue: the mouse is ignored";

    ui::PointerQueue queue;
    loop.SetPointerQueue(&queue);
    // A release without a press is refused, so a reader of the queue does not meet an Up that has
    // no Down before it.
    EXPECT_FALSE(loop.TakePointerEvent(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1))) << "never pressed";
    EXPECT_TRUE(loop.TakePointerEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    // Refused even while the left button is held, and it must not end or restart that press.
    EXPECT_FALSE(loop.TakePointerEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)));
    EXPECT_TRUE(loop.TakePointerEvent(motion));
    EXPECT_TRUE(loop.TakePointerEvent(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40)));

    // Five events were offered since the queue was set and three were taken; they come out in the
    // order they went in.
    const auto inputs = queue.Drain();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].action, ui::PointerAction::Down);
    EXPECT_EQ(inputs[0].pixel, glm::vec2(10, 20));
    EXPECT_EQ(inputs[1].action, ui::PointerAction::Move);
    EXPECT_EQ(inputs[2].action, ui::PointerAction::Up);
    EXPECT_EQ(inputs[2].pixel, glm::vec2(30, 40));
}

} // namespace
} // namespace engine

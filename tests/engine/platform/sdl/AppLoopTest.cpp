#include "engine/platform/sdl/AppLoop.h"

#include "engine/core/Engine.h"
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
    void SetUp() override {
        if (SDL_getenv("SDL_VIDEODRIVER") == nullptr)
            GTEST_SKIP() << "needs SDL_VIDEODRIVER (ctest sets it to dummy)";
    }

    /// A loop on a monotonic clock that moves only by the frame's work and the sleeps asked for.
    std::unique_ptr<AppLoop> WindowedLoop(AppOptions options) {
        FramePacer pacer(
            AppLoop::kFrameSeconds, [this] { return m_now; },
            [this](double seconds) {
                m_sleeps.push_back(seconds);
                m_now += seconds;
            });
        return std::make_unique<AppLoop>(std::move(options), std::move(pacer));
    }

    Engine m_engine{EngineSettings{}, std::make_unique<SimulatedClock>(0.0)};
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
    m_engine.AddHook(Phase::Render, [this] { m_now += kWork; });

    ASSERT_TRUE(loop->Run(m_engine));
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
        m_engine.AddHook(Phase::Render, [renderer] {
            SDL_SetRenderDrawColor(renderer, 200, 10, 10, 255);
            SDL_RenderFillRect(renderer, nullptr);
        });
        ASSERT_TRUE(loop->Run(m_engine));
    }
    const testutil::PngFacts png = testutil::ReadPngFacts(options.screenshot);
    ASSERT_TRUE(png.loaded) << png.error;
    EXPECT_EQ(png.middle, 0xC80A0AFFu) << "the picture is what the Render phase drew, not the cloth";
}

TEST_F(AppLoopTest, AHeadlessRunNeverSleeps) {
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    auto loop = WindowedLoop(options);
    ASSERT_TRUE(loop->Open());
    ASSERT_TRUE(loop->Run(m_engine));
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_EQ(m_engine.Time().frameCount, 30);
}

TEST_F(AppLoopTest, ScreenshotsAreOpaqueAtTheInterfaceSizeWhateverTheWindow) {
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
        EXPECT_EQ(png.notOpaque, 0) << "headless " << headless;
    }
}

} // namespace
} // namespace engine

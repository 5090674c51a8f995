// The game flow's part of the start-up: its templates and objects spread over frames, with the progress
// it reports.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/levels/GameManager.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;

// Runs the first start-up step as a routine on a real GameManager and notes the frame and value of
// each progress report, counted from the frame in which the step began.
class GameManagerStartUpTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("GameManager");
        flow = object->AddComponent<game::GameManager>();
    }
    void TearDown() override {
        // The registered factories hold references to a test's local variables, so they must be
        // gone before anything could call them again. The log is switched back on because the step
        // leaves it off.
        engine::Templates::Clear();
        EngineFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    /// Runs step 1 to its end; answers (frame, value) of every report.
    std::vector<std::pair<std::int64_t, float>> RunStep1() {
        std::vector<std::pair<std::int64_t, float>> reports;
        const std::int64_t begun = GetEngine().Time().frameCount;
        bool ended = false;
        // The lambda captures nothing and takes everything as parameters: a coroutine copies its
        // parameters into its own frame, while the closure is destroyed at the end of this
        // statement.
        flow->StartRoutine(
            [](game::GameManager* f, auto* out, std::int64_t from, bool* done) -> engine::Routine {
                co_await f->InitStartAsyncStep1([out, from](float q) {
                    out->emplace_back(engine::Engine::Current().Time().frameCount - from, q);
                });
                *done = true;
            }(flow, &reports, begun, &ended));
        // The limit of 60 frames turns a step that never ends into a failure instead of an endless
        // loop.
        for (int i = 0; i < 60 && !ended; ++i)
            Frames(1);
        EXPECT_TRUE(ended);
        return reports;
    }

    game::GameManager* flow = nullptr;
};

TEST_F(GameManagerStartUpTest, TemplatesWeighTwoAndObjectsOneWithinNinetyPercent) {
    std::vector<std::string> made;
    // The factories note their path when called, which lets the test check that both templates
    // were made, in list order.
    for (const char* path : {"StartUp/A", "StartUp/B"})
        engine::Templates::Register(path, [&made, path](GameObject* parent) {
            made.emplace_back(path);
            return GameObject::Create(path, parent);
        });
    flow->instantiateGos = {"StartUp/A", "StartUp/B"};
    std::vector<GameObject*> asleep;
    for (int i = 0; i < 3; ++i) {
        asleep.push_back(GameObject::Create("Part" + std::to_string(i)));
        asleep.back()->SetActive(false);
        flow->activeGos.emplace_back(asleep.back());
    }

    const auto reports = RunStep1();
    // s = 0.9 / (2 x 2 + 3): the templates at 0 and 2s, two frames apart; the objects at 4s, 5s, 6s one
    // frame apart; 1 a frame after the last.
    const float s = 0.9f / 7.0f;
    // With s about 0.129 the values are 0, 0.257, 0.514, 0.643, 0.771 and 1. A report gives the
    // progress before its own item, so the last object shows 6s and not the full 0.9.
    const std::vector<std::pair<std::int64_t, float>> expected = {{2, 0.0f},  {4, 2 * s}, {6, 4 * s},
                                                                  {7, 5 * s}, {8, 6 * s}, {10, 1.0f}};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reports[i].first, expected[i].first) << "report " << i;
        EXPECT_NEAR(reports[i].second, expected[i].second, 1e-6f) << "report " << i;
    }
    EXPECT_LT(reports[reports.size() - 2].second, 0.9f);
    EXPECT_EQ(made, (std::vector<std::string>{"StartUp/A", "StartUp/B"}));
    for (GameObject* part : asleep)
        EXPECT_TRUE(part->ActiveSelf()) << part->Name();
    EXPECT_FALSE(engine::Log::IsEnabled()) << "the flow's start-up switches the log off too";
}

TEST_F(GameManagerStartUpTest, WithNothingToPrepareItOnlyWaitsAndReportsOne) {
    // With both lists empty the weights add up to zero, yet the one report must still be exactly
    // 1. It comes at frame 3, one frame after work would have begun.
    const auto reports = RunStep1();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 1.0f);
    EXPECT_EQ(reports[0].first, 3);
}

} // namespace

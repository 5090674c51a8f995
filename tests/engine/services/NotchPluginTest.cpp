/*
 * Asks the desktop notch plugin for its cutout and pumps a dispatcher until the reply comes back.
 * The plugin answers from a thread of its own, so the reply reaches the caller only through
 * RunPending. Settings decide the answer, and empty settings mean no notch.
 */
#include "engine/services/NotchPlugin.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace engine {
namespace {

struct NotchAnswer {
    bool hasNotch = false;
    NotchCutout cutout;
    std::thread::id thread;
};

/// Runs frames until the plugin's answer has arrived (the plugin's thread is real, so this may take a
/// few frames).
std::optional<NotchAnswer> AskAndPump(NotchPlugin& plugin, MainThreadDispatcher& dispatcher) {
    std::optional<NotchAnswer> answer;
    EXPECT_TRUE(plugin.RequestSafeArea([&](bool hasNotch, const NotchCutout& cutout) {
        // The callback notes the thread it runs on, so a test can tell delivery through the
        // dispatcher from a direct call on the plugin's thread.
        answer = NotchAnswer{hasNotch, cutout, std::this_thread::get_id()};
    }));
    EXPECT_FALSE(answer) << "the answer never arrives inside the request";
    // Each frame sleeps at least 1 ms, so the wait lasts two seconds or more before an empty
    // answer is returned; callers assert on it before reading it.
    for (int frame = 0; frame < 2000 && !answer; ++frame) {
        dispatcher.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
}

TEST(NotchPluginTest, TheConfiguredCutoutArrivesOnTheMainThread) {
    MainThreadDispatcher dispatcher;
    const Settings settings(nlohmann::ordered_json::parse(
        R"({"device": {"notch": {"hasNotch": true, "left": 440, "top": 0, "right": 640, "bottom": 80}}})"));
    DesktopNotchPlugin plugin(dispatcher, settings);

    const std::optional<NotchAnswer> answer = AskAndPump(plugin, dispatcher);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->hasNotch);
    EXPECT_EQ(answer->cutout, (NotchCutout{.left = 440, .top = 0, .right = 640, .bottom = 80}));
    EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST(NotchPluginTest, WithoutSettingsThereIsNoNotch) {
    MainThreadDispatcher dispatcher;
    DesktopNotchPlugin plugin(dispatcher, Settings{});
    const std::optional<NotchAnswer> answer = AskAndPump(plugin, dispatcher);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->hasNotch);
}

} // namespace
} // namespace engine

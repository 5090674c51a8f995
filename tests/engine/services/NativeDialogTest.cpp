/*
 * Shows dialogs with no window and checks that the close callback waits in a dispatcher until
 * RunPending, while the title and message are kept in the history.
 */
#include "engine/services/NativeDialog.h"

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(NativeDialogTest, HeadlessDialogIsLoggedAndAnsweredAtTheNextFrame) {
    MainThreadDispatcher dispatcher;
    DesktopNativeDialog dialog(dispatcher);
    std::vector<std::string> lines;
    // The sink and the enabled flag are shared by the whole process, so both are reset before the
    // checks; the sink also writes to a local vector that it must not outlive.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const bool logWasOn = Log::IsEnabled();
    Log::SetEnabled(true);
    int closed = 0;

    dialog.Show("Notice", "Restore Completed", [&] { ++closed; });
    EXPECT_EQ(closed, 0) << "the answer never comes from inside Show";
    dispatcher.RunPending();
    Log::SetSink({});
    Log::SetEnabled(logWasOn);

    EXPECT_EQ(closed, 1);
    ASSERT_EQ(dialog.History().size(), 1u);
    EXPECT_EQ(dialog.History()[0].title, "Notice");
    EXPECT_EQ(dialog.History()[0].message, "Restore Completed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Restore Completed"), std::string::npos);
}

TEST(NativeDialogTest, ADialogWithoutACallbackStillShows) {
    MainThreadDispatcher dispatcher;
    DesktopNativeDialog dialog(dispatcher);
    dialog.Show("Failed", "Restore Failed \nno network");
    // Without a callback nothing is queued, so the dispatcher reports zero tasks run.
    EXPECT_EQ(dispatcher.RunPending(), 0u);
    EXPECT_EQ(dialog.History().size(), 1u);
}

} // namespace
} // namespace engine

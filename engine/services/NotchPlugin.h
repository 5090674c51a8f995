#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher;
class Settings;

/// A display cutout as the notch library reports it: its edges in pixels, origin at the screen's top left.
struct NotchCutout {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const NotchCutout&, const NotchCutout&) = default;
};

/// The notch-size plugin: asked once, it answers whether the screen has a cutout and where.
class NotchPlugin {
public:
    /// Receives the flag and the cutout; the cutout means nothing when the flag is false.
    using ResultCallback = std::function<void(bool hasNotch, const NotchCutout& cutout)>;

    virtual ~NotchPlugin() = default;
    /// Starts the query. The answer is worked out on the plugin's own thread and the callback runs later
    /// on the main thread. An error means the library could not be asked; the callback then never runs.
    [[nodiscard]] virtual Status RequestSafeArea(ResultCallback onResult) = 0;
};

/// The desktop stand-in: answers from the settings ("device.notch": hasNotch, left, top, right, bottom;
/// no notch by default), on a thread of its own as the phone library does.
class DesktopNotchPlugin final : public NotchPlugin {
public:
    DesktopNotchPlugin(MainThreadDispatcher& dispatcher, bool hasNotch, NotchCutout cutout);
    /// Reads the answer from the "device.notch" settings.
    DesktopNotchPlugin(MainThreadDispatcher& dispatcher, const Settings& settings);
    /// Waits for queries still being answered; their answers are dropped if never dispatched.
    ~DesktopNotchPlugin() override;
    DesktopNotchPlugin(const DesktopNotchPlugin&) = delete;
    DesktopNotchPlugin& operator=(const DesktopNotchPlugin&) = delete;

    [[nodiscard]] Status RequestSafeArea(ResultCallback onResult) override;

private:
    MainThreadDispatcher& m_dispatcher;
    bool m_hasNotch;
    NotchCutout m_cutout;
    std::mutex m_mutex;
    std::vector<std::thread> m_queries;
};

} // namespace engine

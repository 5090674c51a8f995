/*
 * Answers cutout queries from values fixed at construction. Each request starts a thread that
 * posts the answer to the dispatcher, and the callback runs when the dispatcher runs that post.
 * The threads are kept until the destructor joins them.
 */
#include "engine/services/NotchPlugin.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Settings.h"

#include <limits>
#include <utility>

namespace engine {
namespace {

int ReadEdge(const Settings& settings, const char* key) {
    // A negative or too large edge becomes 0 instead of being narrowed: both -5 and 2147483648
    // give 0.
    const std::int64_t value = settings.GetInt(key, 0);
    return value < 0 || value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

} // namespace

DesktopNotchPlugin::DesktopNotchPlugin(MainThreadDispatcher& dispatcher, bool hasNotch, NotchCutout cutout)
    : m_dispatcher(dispatcher), m_hasNotch(hasNotch), m_cutout(cutout) {}

DesktopNotchPlugin::DesktopNotchPlugin(MainThreadDispatcher& dispatcher, const Settings& settings)
    : DesktopNotchPlugin(dispatcher, settings.GetBool("device.notch.hasNotch", false),
                         NotchCutout{.left = ReadEdge(settings, "device.notch.left"),
                                     .top = ReadEdge(settings, "device.notch.top"),
                                     .right = ReadEdge(settings, "device.notch.right"),
                                     .bottom = ReadEdge(settings, "device.notch.bottom")}) {}

DesktopNotchPlugin::~DesktopNotchPlugin() {
    std::lock_guard lock(m_mutex);
    // A std::thread destroyed while joinable terminates the program. Joining under the lock works
    // because the workers never take m_mutex.
    for (std::thread& query : m_queries)
        query.join();
}

Status DesktopNotchPlugin::RequestSafeArea(ResultCallback onResult) {
    std::lock_guard lock(m_mutex);
    // The worker only copies the answer into a posted callback, so nothing but the dispatcher's queue is
    // shared between the threads.
    m_queries.emplace_back([this, hasNotch = m_hasNotch, cutout = m_cutout, callback = std::move(onResult)] {
        // This inner function captures values and not the plugin, so it can still run after the
        // plugin is destroyed.
        m_dispatcher.Post([hasNotch, cutout, callback] {
            if (callback)
                callback(hasNotch, cutout);
        });
    });
    return Status::Success();
}

} // namespace engine

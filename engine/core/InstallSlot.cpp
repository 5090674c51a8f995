#include "engine/core/InstallSlot.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SlotRegistry {
    std::mutex mutex;
    std::vector<void (*)()> resets;
};

SlotRegistry& Registry() {
    static SlotRegistry registry;
    return registry;
}

} // namespace

void ResetInstallSlots() {
    std::vector<void (*)()> resets;
    {
        SlotRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        resets = registry.resets;
    }
    // Run outside the lock: a reset may touch state that registers a reset of its own.
    for (void (*reset)() : resets)
        reset();
}

void AddStaticReset(void (*reset)()) {
    detail::RegisterSlotReset(reset);
}

namespace detail {

void RegisterSlotReset(void (*reset)()) {
    SlotRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.resets.push_back(reset);
}

} // namespace detail
} // namespace engine

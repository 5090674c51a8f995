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
    SlotRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (void (*reset)() : registry.resets)
        reset();
}

namespace detail {

void RegisterSlotReset(void (*reset)()) {
    SlotRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.resets.push_back(reset);
}

} // namespace detail
} // namespace engine

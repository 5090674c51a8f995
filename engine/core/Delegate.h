#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Id of one registration on a delegate; 0 is never handed out.
using ListenerId = std::uint32_t;

/// A multicast callback list (the engine's scene-bound event). Callbacks run in the order they were
/// added. An invocation runs over the list as it stood when it began; a callback whose owner is gone
/// (destroyed, or marked for destruction) by the time its turn comes is skipped.
template <typename... Args> class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a callback, optionally tied to an owner; answers the id that removes it.
    ListenerId Add(Fn fn, Ref<Object> owner = {}) {
        if (!fn)
            return 0;
        const ListenerId id = ++m_nextId;
        m_entries.push_back(Entry{id, std::make_shared<Fn>(std::move(fn)), owner});
        return id;
    }
    /// Removes that registration; false when it is not there.
    bool Remove(ListenerId id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->id == id) {
                m_entries.erase(it);
                return true;
            }
        return false;
    }
    void Invoke(Args... args) const {
        if (m_entries.empty())
            return;
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (!entry.owner.IsNull()) {
                Object* owner = entry.owner.Get();
                if (!owner || owner->IsBeingDestroyed())
                    continue;
            }
            (*entry.fn)(args...);
        }
    }
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Fn> fn;
        Ref<Object> owner;
    };
    std::vector<Entry> m_entries;
    ListenerId m_nextId = 0;
};

} // namespace engine

#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/foundation/IPool.h"

#include <vector>

namespace game {

/// A pool as a shared data asset (the `SO` suffix): a last-in-first-out stack of waiting items, filled by its
/// factory.
template <typename T> class PoolSO : public engine::DataAsset, public IPool<T> {
public:
    /// Items waiting in the pool, the most recently returned last.
    std::vector<T> Available;
    bool HasBeenPrewarmed = false;

    [[nodiscard]] virtual IFactory<T>* Factory() const = 0;
    virtual void SetFactory(IFactory<T>* factory) = 0;

    /// Makes one item through the factory.
    virtual T Create() { return Factory()->Create(); }

    /// Fills the pool once with count new items; a second call only warns.
    void Prewarm(int count) override {
        if (HasBeenPrewarmed) {
            engine::Log::Warning("Pool {} has already been prewarmed.", Name());
            return;
        }
        for (int i = 0; i < count; ++i)
            Available.push_back(Create());
        HasBeenPrewarmed = true;
    }
    /// The most recently returned item, or a new one when none waits.
    T Request() override {
        while (!Available.empty()) {
            T item = Available.back();
            Available.pop_back();
            if (IsUsable(item))
                return item;
        }
        return Create();
    }
    /// Count items, each through Request in turn.
    std::vector<T> Request(int count) {
        std::vector<T> items;
        items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (int i = 0; i < count; ++i)
            items.push_back(Request());
        return items;
    }
    void Return(T item) override { Available.push_back(item); }
    void Return(const std::vector<T>& items) {
        for (const T& item : items)
            Return(item);
    }

protected:
    /// False for an item that can no longer be handed out (destroyed behind the pool's back).
    virtual bool IsUsable(const T&) const { return true; }
    /// Empties the pool (the items themselves stay) and allows prewarming again.
    void OnDisable() override {
        Available.clear();
        HasBeenPrewarmed = false;
    }
};

} // namespace game

#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

#include <string>
#include <string_view>

namespace game {

/// A scene reference to a data asset, held by name and looked up on use, so an unloaded asset reads as
/// missing instead of dangling. An empty name means not set.
template <typename T> class AssetSlot {
public:
    AssetSlot() = default;
    explicit AssetSlot(std::string name) : m_name(std::move(name)) {}

    void Set(std::string name) { m_name = std::move(name); }
    /// Sets the name and loads the asset under it (created on first use).
    void Bind(std::string name) {
        m_name = std::move(name);
        if (engine::Engine* running = engine::Engine::TryCurrent())
            running->GetAssets().template Get<T>(m_name);
    }
    void Clear() { m_name.clear(); }
    [[nodiscard]] const std::string& Name() const { return m_name; }

    /// The asset while it is loaded under the name with this type; else null.
    [[nodiscard]] T* Get() const {
        engine::Engine* running = engine::Engine::TryCurrent();
        if (m_name.empty() || !running)
            return nullptr;
        return dynamic_cast<T*>(running->GetAssets().Find(m_name));
    }

private:
    std::string m_name;
};

} // namespace game

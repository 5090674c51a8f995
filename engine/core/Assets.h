#pragma once

#include "engine/core/Assert.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named engine-managed object shared across scenes (event channels, pools, factories, settings
/// tables). It is enabled when loaded and disabled when unloaded or when the engine shuts down.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    friend class Assets;
    /// Runs once when the asset is loaded.
    virtual void OnEnable() {}
    /// Runs once when the asset is unloaded.
    virtual void OnDisable() {}

private:
    std::string m_name;
    bool m_enabled = false;
};

/// The engine's data assets by name: each is created and enabled once, and lives until unloaded.
class Assets {
public:
    Assets() = default;
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// The asset of that name, created (with its default constructor) and enabled on first use.
    /// A name already held by another type is a bug: the run stops there with a message, in every build.
    template <typename T> T& Get(std::string_view name) {
        if (DataAsset* found = Find(name)) {
            T* typed = dynamic_cast<T*>(found);
            if (typed == nullptr)
                StopOnTypeClash(name);
            return *typed;
        }
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        Add(std::string(name), std::move(asset));
        return ref;
    }
    /// Adds a ready-made asset under the name and enables it; replaces (and disables) one already there.
    template <typename T> T& Add(std::string name, std::unique_ptr<T> asset) {
        T& ref = *asset;
        Insert(std::move(name), std::move(asset));
        return ref;
    }
    [[nodiscard]] DataAsset* Find(std::string_view name) const;
    /// Disables and drops the asset; nothing when absent.
    void Unload(std::string_view name);
    /// Disables and drops every asset, newest first.
    void UnloadAll();
    /// Runs every asset's disable step (newest first) but keeps the assets readable; for shutdown.
    void DisableAll();

private:
    [[noreturn]] static void StopOnTypeClash(std::string_view name);
    void Insert(std::string name, std::unique_ptr<DataAsset> asset);

    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> m_assets;
    std::vector<std::string> m_order;
};

} // namespace engine

/*
 * Owns assets in a map by name and keeps their names in load order beside it, so that they can be
 * disabled newest first. Insert and Unload update both together. The m_enabled flag stops a second
 * OnDisable when DisableAll is followed by an unload or the destructor.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

Assets::~Assets() {
    DisableAll();
    m_assets.clear();
}

void Assets::StopOnTypeClash(std::string_view name) {
    // Answering the other type's object would be undefined behaviour further on: stop where it shows.
    std::fprintf(stderr, "Asset '%.*s' is already held by an asset of another type\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

DataAsset* Assets::Find(std::string_view name) const {
    auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : it->second.get();
}

void Assets::Insert(std::string name, std::unique_ptr<DataAsset> asset) {
    Unload(name);
    asset->m_name = name;
    DataAsset& ref = *asset;
    m_order.push_back(name);
    m_assets.emplace(std::move(name), std::move(asset));
    ref.m_enabled = true;
    // Called last, when the asset is named, stored and marked enabled, so OnEnable can already
    // find it by name.
    ref.OnEnable();
}

void Assets::Unload(std::string_view name) {
    auto it = m_assets.find(name);
    if (it == m_assets.end())
        return;
    // Taken out of the map before the erase, so the object is still alive for OnDisable although
    // Find no longer returns it.
    std::unique_ptr<DataAsset> asset = std::move(it->second);
    m_assets.erase(it);
    std::erase(m_order, std::string(name));
    if (asset->m_enabled) {
        asset->m_enabled = false;
        asset->OnDisable();
    }
}

void Assets::DisableAll() {
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        DataAsset* asset = Find(*it);
        if (asset && asset->m_enabled) {
            asset->m_enabled = false;
            asset->OnDisable();
        }
    }
}

void Assets::UnloadAll() {
    DisableAll();
    m_assets.clear();
    m_order.clear();
}

} // namespace engine

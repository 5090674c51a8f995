/*
 * Lists a scene's root objects as plain pointers, while the scene keeps ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& root : m_roots)
        out.push_back(root.get());
    return out;
}

} // namespace engine

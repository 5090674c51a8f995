/*
 * Builds and tears down the object tree and answers questions that depend on ancestors. Each
 * object is owned by its parent's child list or its scene's root list, while callers hold raw
 * pointers. Changes of activity, components or scene are recorded here first and then reported to
 * the current engine's world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : m_transform(*this) {
    SetName(std::move(name));
}

GameObject::~GameObject() {
    // Children and components go with their parent; destroy components last-added first.
    m_transform.m_children.clear();
    while (!m_components.empty())
        m_components.pop_back();
}

// The returned pointer stays valid after the move, since only ownership passes to the parent or
// scene. A child takes its parent's scene; the creation scene matters for roots alone.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->m_scene = parent->m_scene;
        raw->m_transform.m_parent = &parent->m_transform;
        parent->m_transform.m_children.push_back(std::move(object));
    } else {
        Scene& scene = Engine::Current().GetWorld().CreationScene();
        raw->m_scene = &scene;
        scene.m_roots.push_back(std::move(object));
    }
    return raw;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->Parent())
        if (!t->GetGameObject().m_activeSelf)
            return false;
    return true;
}

// A pending ancestor counts too, because its destruction takes this object with it.
bool GameObject::IsBeingDestroyed() const {
    for (const Transform* t = &m_transform; t; t = t->Parent())
        if (t->GetGameObject().IsDestroyPending())
            return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    Engine::Current().GetWorld().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner link and the list entry are set before the world hears of the component, so code
    // it runs from there can already reach its object and siblings.
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    Engine::Current().GetWorld().OnAttached(ref);
}

void GameObject::DontDestroyOnLoad() {
    if (m_transform.Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('{}' has a parent)", Name());
        return;
    }
    World& world = Engine::Current().GetWorld();
    Scene& persistent = world.PersistentScene();
    if (m_scene == &persistent)
        return;
    // Ownership is held here between the two root lists; the world is told once the new scene is
    // set.
    std::unique_ptr<GameObject> self = world.Detach(*this);
    persistent.m_roots.push_back(std::move(self));
    m_scene = &persistent;
    world.OnHierarchyChanged(*this);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().GetWorld().ForEachObject([&](GameObject& go) {
        // The walk has no early exit, so the first match is kept by testing found.
        if (!found && go.Name() == name && go.ActiveInHierarchy() && !go.IsDestroyPending())
            found = &go;
    });
    return found;
}

void Destroy(Object* object) {
    if (object)
        Engine::Current().GetWorld().Destroy(object);
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

/// A node of the scene: a name, an active switch, a transform and a list of components.
/// Parents own their children; root objects are owned by their scene.
class GameObject : public Object {
public:
    /// Creates an object under the parent, or as a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    [[nodiscard]] Transform& GetTransform() { return m_transform; }
    [[nodiscard]] const Transform& GetTransform() const { return m_transform; }
    [[nodiscard]] Scene* GetScene() const { return m_scene; }

    [[nodiscard]] bool IsBeingDestroyed() const override;

    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active.
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// A label that sorts objects into kinds ("Player", "Ball"); "Untagged" until set.
    [[nodiscard]] const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// True when the object carries exactly this tag.
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    /// Adds a component; it wakes at once when the object is active in a loaded scene.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// The first component of type T (or derived) on this object, else null.
    template <typename T> [[nodiscard]] T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending())
                return t;
        return nullptr;
    }
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending())
                out.push_back(t);
        return out;
    }
    /// First component of type T on this object or below it (depth first).
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
            if (T* found = m_transform.GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Keeps this root object alive across scene loads (moves it to the persistent scene).
    void DontDestroyOnLoad();

    /// The first active object with that name in any loaded scene, else null.
    [[nodiscard]] static GameObject* Find(std::string_view name);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
            m_transform.GetChild(i).GetGameObject().CollectInChildren(out, includeInactive);
    }

    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    std::string m_tag = "Untagged";
};

/// Marks an object or component for destruction at the end of the frame (an object takes its children).
void Destroy(Object* object);

} // namespace engine

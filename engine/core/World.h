#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RoutineRunner;

/// Owns the scenes and drives every component's lifecycle: the per-step lists, the pending starts,
/// deferred destruction and asynchronous scene loads.
class World {
public:
    explicit World(RoutineRunner& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The scene new root objects go into: the one being built during a load step, else the active one.
    [[nodiscard]] Scene& CreationScene();
    [[nodiscard]] Scene& ActiveScene() { return *m_active; }
    [[nodiscard]] Scene& PersistentScene() { return *m_persistent; }

    /// Registers the builder of a named scene.
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    /// Starts loading a registered scene; it replaces the active scene when activated. Null for an unknown
    /// name or while another load runs.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Loads and activates a registered scene at once.
    bool LoadScene(std::string_view name);
    /// Destroys every object of the active scene and leaves an empty one named "Empty".
    void UnloadActiveScene();

    // Frame steps, in the order the engine calls them.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Advances a scene load by one step, then destroys what was marked during the frame.
    void EndOfFrame();
    /// Destroys every object and component marked for destruction.
    void FlushDestroys();
    /// Destroys every object of every scene at once (the engine's shutdown); components that destroy other
    /// objects while going may still reach the world.
    void DestroyAll();

    /// Marks for destruction at the end of the frame.
    void Destroy(Object* object);
    /// Destroys at once, running OnDisable and OnDestroy; for teardown and scene replacement.
    void DestroyNow(GameObject* object);

    /// Visits every object of the loaded scenes (depth first), active or not.
    template <typename Fn> void ForEachObject(Fn&& fn) {
        for (Scene* scene : {m_persistent.get(), m_active.get()})
            for (auto& root : scene->m_roots)
                Visit(*root, fn);
    }
    template <typename T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject([&](GameObject& go) {
            if (!includeInactive && !go.ActiveInHierarchy())
                return;
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
        });
        return out;
    }
    template <typename T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Called by GameObject and Component.
    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnHierarchyChanged(GameObject& object);
    /// Takes the object out of its parent or scene and hands over ownership.
    std::unique_ptr<GameObject> Detach(GameObject& object);

private:
    enum List { kUpdate = 0, kFixed = 1, kLate = 2 };
    struct LoadJob;

    template <typename Fn> static void Visit(GameObject& go, Fn& fn) {
        fn(go);
        for (auto& child : go.m_transform.m_children)
            Visit(*child, fn);
    }
    void Refresh(Component& component);
    void RefreshTree(GameObject& object);
    void WakeTree(GameObject& object);
    void AddToList(Component& component, List list);
    void RemoveFromList(Component& component, List list);
    void RunList(List list);
    void Compact(List list);
    void StepLoad();
    void Activate();
    void TearDown(GameObject& object);
    void DestroyComponentNow(Component& component);

    RoutineRunner& m_routines;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::unique_ptr<LoadJob> m_load;
    Scene* m_building = nullptr;
    std::vector<Component*> m_lists[3];
    std::size_t m_holes[3] = {0, 0, 0};
    std::vector<ObjectId> m_pendingStarts;
    std::vector<ObjectId> m_destroyQueue;
};

} // namespace engine

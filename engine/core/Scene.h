#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A set of root objects loaded together. The persistent scene holds objects kept across loads.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    /// True once the scene is activated (its objects wake and run); false while it is still loading.
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loaded = false;
};

/// What a scene builder is handed: the steps it adds run one per frame while the scene loads.
class SceneLoad {
public:
    /// Adds a build step; objects it creates go into the loading scene.
    void AddStep(std::function<void()> step) { m_steps.push_back(std::move(step)); }

private:
    friend class World;
    std::vector<std::function<void()>> m_steps;
};

/// Builds a scene from content by adding steps.
using SceneBuilder = std::function<void(SceneLoad&)>;

/// Progress of an asynchronous scene load. Progress runs from 0 to 0.9 while the steps run, holds at
/// 0.9 until activation is allowed, and is 1 once the scene is active.
class AsyncOperation {
public:
    [[nodiscard]] float Progress() const { return m_progress; }
    [[nodiscard]] bool IsDone() const { return m_done; }
    [[nodiscard]] bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    /// Called once, in the frame the scene becomes active.
    void OnCompleted(std::function<void()> callback) { m_completed.push_back(std::move(callback)); }

private:
    friend class World;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    std::vector<std::function<void()>> m_completed;
};

} // namespace engine

/*
 * Keeps a persistent and an active scene and moves their components through Awake, OnEnable,
 * Start, the frame steps, OnDisable and OnDestroy. Changes of activity, enabling, parent or
 * destruction state all meet in Refresh, which compares what a component should be with m_live and
 * acts on a difference. Live components sit in per-step lists; removal leaves holes that
 * EndOfFrame closes after the load step and the destroys. Starts and destroys are queued by id, so
 * an object that goes meanwhile simply fails to resolve.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Routine.h"

#include <algorithm>

namespace engine {

// One load in progress, held in m_load from LoadSceneAsync until Activate takes it. Its scene is
// not marked loaded during that time, so components attached to it wait for their Awake.
struct World::LoadJob {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene;
    SceneBuilder builder;
    SceneLoad load;
    std::size_t nextStep = 0;
    bool built = false;
};

World::World(RoutineRunner& routines)
    : m_routines(routines), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      m_active(std::make_unique<Scene>("Untitled")) {
    // These scenes pass through no load, so they are marked here; otherwise OnAttached would wake
    // nothing in them.
    m_persistent->m_loaded = true;
    m_active->m_loaded = true;
}

World::~World() {
    // Runs while the members still exist, since OnDisable and OnDestroy may call back into the
    // world.
    DestroyAll();
    m_load.reset();
}

void World::DestroyAll() {
    for (Scene* scene : {m_active.get(), m_persistent.get()})
        while (!scene->m_roots.empty())
            DestroyNow(scene->m_roots.back().get());
    // What the teardown itself marked is gone with its roots.
    m_destroyQueue.clear();
}

Scene& World::CreationScene() {
    return m_building ? *m_building : *m_active;
}

// [SECTION] Lifecycle

void World::OnAttached(Component& component) {
    RequestRedraw();
    GameObject& go = component.GetGameObject();
    // A component skipped here gets its Awake from WakeTree, once its scene is activated or its
    // object becomes active.
    if (!go.m_scene->m_loaded || !go.ActiveInHierarchy() || go.IsDestroyPending())
        return;
    // Set before the call, so an activity change inside Awake cannot make WakeTree run it a second
    // time.
    component.m_awoken = true;
    component.Awake();
    Refresh(component);
}

void World::OnActiveChanged(GameObject& object) {
    RequestRedraw();
    if (object.m_scene->m_loaded && object.ActiveInHierarchy())
        WakeTree(object);
    else
        RefreshTree(object);
}

void World::OnEnabledChanged(Component& component) {
    RequestRedraw();
    // Awake does not depend on m_enabled, so a switched-off component is already awoken if its
    // object was; Refresh alone is enough.
    Refresh(component);
}

// Expects the new parent link to be in place. The whole subtree gets its scene first, because the
// wake or refresh that follows reads m_scene.
void World::OnHierarchyChanged(GameObject& object) {
    Scene* scene =
        object.m_transform.m_parent ? object.m_transform.m_parent->m_owner.m_scene : object.m_scene;
    auto assign = [scene](GameObject& go) { go.m_scene = scene; };
    Visit(object, assign);
    OnActiveChanged(object);
}

void World::WakeTree(GameObject& object) {
    // An inactive child ends the descent; its subtree wakes when OnActiveChanged reaches it.
    if (!object.ActiveInHierarchy() || object.IsDestroyPending())
        return;
    // Index loops: a component's Awake may add components or children.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (!c.m_awoken && !c.IsDestroyPending()) {
            c.m_awoken = true;
            c.Awake();
        }
        Refresh(c);
    }
    for (std::size_t i = 0; i < object.m_transform.m_children.size(); ++i)
        WakeTree(*object.m_transform.m_children[i]);
}

// Descends without checking activity, since the objects that just became inactive are the ones
// whose components must be switched off.
void World::RefreshTree(GameObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        Refresh(*object.m_components[i]);
    for (std::size_t i = 0; i < object.m_transform.m_children.size(); ++i)
        RefreshTree(*object.m_transform.m_children[i]);
}

// Brings one component to the state its flags call for. Repeated calls do nothing while the result
// equals m_live, so OnEnable and OnDisable alternate.
void World::Refresh(Component& c) {
    GameObject& go = c.GetGameObject();
    const bool objectRuns = go.m_scene->m_loaded && go.ActiveInHierarchy() && !go.IsDestroyPending();
    const bool desired = c.m_awoken && c.m_enabled && !c.IsDestroyPending() && objectRuns;
    if (desired == c.m_live)
        return;
    // Set before the callbacks, so a nested Refresh compares against the new state.
    c.m_live = desired;
    if (desired) {
        for (List list : {kUpdate, kFixed, kLate})
            AddToList(c, list);
        // m_pendingStart keeps the id from being queued twice when a component is switched off and
        // on before its Start.
        if (!c.m_started && !c.m_pendingStart) {
            c.m_pendingStart = true;
            m_pendingStarts.push_back(c.Id());
        }
        c.OnEnable();
        return;
    }
    for (List list : {kUpdate, kFixed, kLate})
        RemoveFromList(c, list);
    // Routines stop with their object (deactivated or destroyed), not when only the component is switched
    // off.
    if (!objectRuns || c.IsDestroyPending())
        m_routines.StopAll(&c);
    c.OnDisable();
}

// [SECTION] Frame steps

void World::AddToList(Component& c, List list) {
    // Each list has one bit in m_phases: kLate = 2 tests 1 << 2 = 4. A slot of 0 or more means the
    // component is already listed.
    if (!(c.m_phases & (1u << list)) || c.m_slots[list] >= 0)
        return;
    c.m_slots[list] = static_cast<std::int32_t>(m_lists[list].size());
    m_lists[list].push_back(&c);
}

void World::RemoveFromList(Component& c, List list) {
    const std::int32_t slot = c.m_slots[list];
    if (slot < 0)
        return;
    // Leaves a hole instead of erasing, so the slots of other components and the index of a
    // running RunList stay valid.
    m_lists[list][static_cast<std::size_t>(slot)] = nullptr;
    c.m_slots[list] = -1;
    ++m_holes[list];
}

void World::RunPendingStarts() {
    if (m_pendingStarts.empty())
        return;
    std::vector<ObjectId> pending;
    // Starts queued by a Start go into the emptied member and wait for the next call.
    pending.swap(m_pendingStarts);
    for (ObjectId id : pending) {
        auto* c = dynamic_cast<Component*>(Object::Resolve(id));
        if (!c)
            continue;
        // Cleared even if Start does not run now, so the next Refresh that switches the component
        // on can queue it again.
        c->m_pendingStart = false;
        if (c->m_live && !c->m_started) {
            c->m_started = true;
            c->Start();
        } else if (c->m_live) {
            continue;
        } else if (!c->m_started) {
            // Switched off before its first frame: Start waits until it runs again.
            continue;
        }
    }
}

void World::RunList(List list) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
    // The count is fixed up front: components added during the pass first run in the next one.
    // Access goes by index because an addition may reallocate the list.
    const std::size_t count = m_lists[list].size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_lists[list][i];
        if (!c || !c->m_started)
            continue;
        switch (list) {
        case kUpdate:
            c->Update();
            break;
        case kFixed:
            c->FixedUpdate();
            break;
        case kLate:
            c->LateUpdate();
            break;
        }
        // The component may have removed itself (or been re-added elsewhere) during its step.
        if (!(c->m_phases & bit) && m_lists[list][i] == c)
            RemoveFromList(*c, list);
    }
}

void World::RunFixedUpdate() {
    RunList(kFixed);
}
void World::RunUpdate() {
    RunList(kUpdate);
}
void World::RunLateUpdate() {
    RunList(kLate);
}

void World::Compact(List list) {
    if (m_holes[list] == 0)
        return;
    auto& items = m_lists[list];
    std::size_t out = 0;
    // Closes holes in place and in order: [A, null, C] becomes [A, C], with C's slot going from 2
    // to 1. Slots must be rewritten here or RemoveFromList would clear the wrong entry.
    for (Component* c : items) {
        if (!c)
            continue;
        c->m_slots[list] = static_cast<std::int32_t>(out);
        items[out++] = c;
    }
    items.resize(out);
    m_holes[list] = 0;
}

// The load step comes before the flush, so objects it marks go in the same frame; compaction comes
// last to take in the holes the destroys leave.
void World::EndOfFrame() {
    if (m_load)
        StepLoad();
    FlushDestroys();
    for (List list : {kUpdate, kFixed, kLate})
        Compact(list);
}

// [SECTION] Destruction

void World::Destroy(Object* object) {
    // A second mark is ignored, so an id is queued once.
    if (!object || object->m_destroyPending)
        return;
    RequestRedraw();
    object->m_destroyPending = true;
    m_destroyQueue.push_back(object->Id());
}

void World::FlushDestroys() {
    // Destruction may mark more objects; bounded so a component that destroys in a loop cannot hang.
    for (int pass = 0; pass < 64 && !m_destroyQueue.empty(); ++pass) {
        std::vector<ObjectId> queue;
        // Marks made during this pass collect in the emptied member for the next pass; whatever
        // remains after 64 passes waits for the next call.
        queue.swap(m_destroyQueue);
        for (ObjectId id : queue) {
            Object* object = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(*c);
        }
    }
}

void World::TearDown(GameObject& object) {
    // Everything below goes: switch it all off first, then let each component clean up.
    std::vector<Component*> components;
    auto collect = [&components](GameObject& go) {
        go.m_destroyPending = true;
        for (auto& c : go.m_components)
            components.push_back(c.get());
    };
    // Marks every object before any callback runs, so Refresh finds none of them running, whatever
    // the order.
    Visit(object, collect);
    for (Component* c : components) {
        c->m_destroyPending = true;
        Refresh(*c);
        // Refresh returns early for a component that was not live, so its routines are stopped
        // here as well.
        m_routines.StopAll(c);
    }
    // A second loop, so each OnDestroy runs after the whole tree has been switched off. Components
    // that were never awoken get no OnDestroy.
    for (Component* c : components)
        if (c->m_awoken)
            c->OnDestroy();
}

void World::DestroyNow(GameObject* object) {
    if (!object)
        return;
    RequestRedraw();
    TearDown(*object);
    // Taken out of its list before being freed, so the list no longer holds the object while its
    // destructor runs.
    std::unique_ptr<GameObject> owned = Detach(*object);
    owned.reset();
}

void World::DestroyComponentNow(Component& c) {
    c.m_destroyPending = true;
    Refresh(c);
    m_routines.StopAll(&c);
    if (c.m_awoken)
        c.OnDestroy();
    auto& list = c.GetGameObject().m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Frees the component, so c must not be used after this.
    if (it != list.end())
        list.erase(it);
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list =
        object.m_transform.m_parent ? object.m_transform.m_parent->m_children : object.m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    ENGINE_ASSERT(it != list.end(), "object missing from its parent");
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Only the parent link is cleared; m_scene stays, and SetParent reads it afterwards.
    object.m_transform.m_parent = nullptr;
    return owned;
}

// [SECTION] Scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    m_builders[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return m_builders.find(name) != m_builders.end();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        Log::Error("Failed to load scene '{}': no such scene", name);
        return nullptr;
    }
    if (m_load) {
        Log::Error("Failed to load scene '{}': scene '{}' is still loading", name, m_load->name);
        return nullptr;
    }
    m_load = std::make_unique<LoadJob>();
    m_load->name = std::string(name);
    m_load->operation = std::make_shared<AsyncOperation>();
    m_load->scene = std::make_unique<Scene>(std::string(name));
    // A copy, so registering the name again during the load does not change this job.
    m_load->builder = it->second;
    return m_load->operation;
}

bool World::LoadScene(std::string_view name) {
    auto operation = LoadSceneAsync(name);
    if (!operation)
        return false;
    // Without this the loop below could not end, since StepLoad activates only when the operation
    // allows it.
    operation->SetAllowSceneActivation(true);
    while (m_load)
        StepLoad();
    return true;
}

void World::StepLoad() {
    RequestRedraw(); // a loading scene shows its progress
    LoadJob& job = *m_load;
    // Directs CreationScene to the new scene while the builder or a step runs.
    m_building = job.scene.get();
    if (!job.built) {
        job.built = true;
        // The first call runs only the builder, which may fill the step list; each later call runs
        // one step.
        job.builder(job.load);
    } else if (job.nextStep < job.load.m_steps.size()) {
        job.load.m_steps[job.nextStep++]();
    }
    m_building = nullptr;
    const std::size_t total = job.load.m_steps.size();
    const float done = total == 0 ? 1.0f : static_cast<float>(job.nextStep) / static_cast<float>(total);
    // The last tenth is kept for activation. With 4 steps, progress is 0 after the builder, 0.225
    // after one step and 0.9 after all; a load without steps reaches 0.9 at once.
    job.operation->m_progress = 0.9f * done;
    if (job.nextStep >= total && job.operation->m_allowActivation)
        Activate();
}

void World::Activate() {
    // Empties m_load first, so teardown and completion callbacks can already start another load.
    std::unique_ptr<LoadJob> owned = std::move(m_load);
    while (!m_active->m_roots.empty())
        DestroyNow(m_active->m_roots.back().get());
    m_active = std::move(owned->scene);
    // Must precede WakeTree, whose Refresh leaves components of an unloaded scene switched off.
    m_active->m_loaded = true;
    for (std::size_t i = 0; i < m_active->m_roots.size(); ++i)
        WakeTree(*m_active->m_roots[i]);
    auto operation = owned->operation;
    operation->m_progress = 1.0f;
    operation->m_done = true;
    // Moved out, so callbacks added to the operation during the loop do not disturb it.
    auto callbacks = std::move(operation->m_completed);
    for (auto& callback : callbacks)
        callback();
}

void World::UnloadActiveScene() {
    RequestRedraw();
    while (!m_active->m_roots.empty())
        DestroyNow(m_active->m_roots.back().get());
    // Does not touch m_load, so a load in progress can still replace this empty scene.
    m_active = std::make_unique<Scene>("Empty");
    m_active->m_loaded = true;
}

} // namespace engine

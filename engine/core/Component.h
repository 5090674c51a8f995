#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {

class GameObject;
class Transform;

/// Behaviour attached to a game object. The engine calls the lifecycle steps:
/// Awake once when the object first becomes active, OnEnable / OnDisable as the component or its object
/// is switched on and off, Start once before its first Update, Update / LateUpdate every frame,
/// FixedUpdate every fixed step, and OnDestroy when it is destroyed (at the end of the frame).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& GetGameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;

    /// The component's own switch (an object that is inactive keeps its components' switches).
    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True while the engine runs this component: awake, enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const { return m_live; }
    [[nodiscard]] bool IsBeingDestroyed() const override;

    /// Starts a routine hosted by this component; null when the component is not active.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartCoroutine(Routine routine) { return StartRoutine(std::move(routine)); }
    /// Stops a routine of this component and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopCoroutine(RoutineHandle& handle) { StopRoutine(handle); }
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_phases &= ~kPhaseUpdate; }
    virtual void FixedUpdate() { m_phases &= ~kPhaseFixed; }
    virtual void LateUpdate() { m_phases &= ~kPhaseLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    // A base frame step clears its bit the first time it runs, so components that don't override a
    // step drop out of that step's list.
    static constexpr std::uint8_t kPhaseUpdate = 1;
    static constexpr std::uint8_t kPhaseFixed = 2;
    static constexpr std::uint8_t kPhaseLate = 4;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;
    bool m_pendingStart = false;
    std::uint8_t m_phases = kPhaseUpdate | kPhaseFixed | kPhaseLate;
    std::int32_t m_slots[3] = {-1, -1, -1};
};

} // namespace engine

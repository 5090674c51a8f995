#pragma once

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the collider components: a shape on a layer, attached to the object's Rigidbody when it has
/// one, else to a static body of its own at the object's place. Disabling the component switches the
/// shape off without touching the body.
class Collider : public Component {
public:
    [[nodiscard]] int Layer() const { return m_layer; }
    /// Layer 0..15; rebuilds the shape.
    void SetLayer(int layer);
    [[nodiscard]] bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    /// The shape in the physics world; null while not attached.
    [[nodiscard]] ColliderId Id() const { return m_id; }
    /// The Rigidbody this collider moves with, or null.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Creates the shape on the body; offsets are relative to the body's position.
    [[nodiscard]] virtual Result<ColliderId> Build(PhysicsWorld& world, BodyId body,
                                                   glm::vec3 bodyPosition) = 0;
    /// Re-creates the shape after a change of its settings.
    void Rebuild();

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void AttachTo(BodyId body);
    void Detach();
    void Release();
    /// Follows the object's transform when the collider has a body of its own.
    void SyncStatic();

    ColliderId m_id;
    BodyId m_body;
    std::uint32_t m_system = 0; // serial of the system the ids belong to
    BodyId m_ownBody;
    glm::vec3 m_builtAt{0.0f};
    glm::quat m_builtRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_builtScale{1.0f};
    int m_layer = 0;
    bool m_trigger = false;
};

} // namespace engine

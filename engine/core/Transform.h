#pragma once

#include "engine/core/Redraw.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object relative to its parent, and the hierarchy itself:
/// a transform owns its children's game objects.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return m_owner; }

    // Local values, relative to the parent.
    [[nodiscard]] glm::vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(glm::vec3 p) { Change(m_localPosition, p); }
    [[nodiscard]] glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(glm::quat q) { Change(m_localRotation, glm::normalize(q)); }
    [[nodiscard]] glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(glm::vec3 s) { Change(m_localScale, s); }
    /// Local Euler angles in degrees (applied z, then x, then y).
    [[nodiscard]] glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World values.
    [[nodiscard]] glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    [[nodiscard]] glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    /// World Euler angles in degrees.
    [[nodiscard]] glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// World scale as the product of the local scales up the hierarchy.
    [[nodiscard]] glm::vec3 LossyScale() const;

    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Local point to world space, and back.
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }

    // Hierarchy.
    [[nodiscard]] Transform* Parent() const { return m_parent; }
    /// Hangs this object under the parent (null: a root of its scene), keeping its world pose by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] std::size_t ChildCount() const { return m_children.size(); }
    [[nodiscard]] Transform& GetChild(std::size_t index) const;
    /// The direct child with that name, or a path "a/b/c" through children; null when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    [[nodiscard]] int SiblingIndex() const;
    void SetAsLastSibling();
    /// Moves this object before its siblings (drawn first, under the others).
    void SetAsFirstSibling();
    /// Moves this object to a place among its siblings (clamped to the list).
    void SetSiblingIndex(int index);

    /// Euler angles (degrees, z then x then y) to a rotation, and back.
    [[nodiscard]] static glm::quat EulerToQuat(glm::vec3 degrees);
    [[nodiscard]] static glm::vec3 QuatToEuler(glm::quat q);

private:
    friend class GameObject;
    friend class World;

    // Every change of place, turn or scale asks for a redraw; writing the same value again does not.
    template <typename V> static void Change(V& field, const V& value) {
        if (field != value) {
            field = value;
            RequestRedraw();
        }
    }

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

} // namespace engine

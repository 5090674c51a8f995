/*
 * Computes world values from local ones by walking up the parent chain on each call, with nothing
 * cached, and converts world values back to local ones when they are set. Writes to position,
 * rotation and scale end in Change, which asks for a redraw when the value differs. The hierarchy
 * lives in owning lists, a parent's m_children or the scene's m_roots, and sibling or parent
 * changes move the object's unique_ptr within or between them.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An axis scaled to zero has no inverse, so it yields 0 instead of an infinity or NaN that would
// spread into positions and scales.
glm::vec3 SafeDivide(glm::vec3 v, glm::vec3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign: -450 leaves -90, which becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d;
}

} // namespace

// QuatToEuler takes this exact order apart again, so the two must change together.
glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied z first, then x, then y: q = qy * qx * qz.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y;
    float z;
    // Near x = ±90 degrees cos(x) approaches 0 and both atan2 calls would work on noise. Only y
    // and z combined are defined there, so z becomes 0 and y takes the whole turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y), NormalizeDegrees(degrees.z)};
}

// Derived from the quaternion, so angles can read back in another form: (100, 0, 0) returns as
// about (80, 180, 180), the same rotation.
glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(m_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    Change(m_localRotation, EulerToQuat(degrees));
}

glm::vec3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(glm::vec3 p) {
    Change(m_localPosition, m_parent ? m_parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(glm::quat q) {
    q = glm::normalize(q);
    // World is parent * local, so the parent's inverse goes on the left.
    Change(m_localRotation, m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * q) : q);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Multiplies per axis and ignores rotations, so it is approximate under rotated, unevenly scaled
// parents.
glm::vec3 Transform::LossyScale() const {
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // Scale, rotate, then move: with position 1, scale 2 and no rotation, 3 on an axis becomes 7,
    // and InverseTransformPoint returns (7 - 1) / 2 = 3.
    const glm::vec3 inParent = m_localPosition + m_localRotation * (m_localScale * local);
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Undoes the ancestors first, from the root down, then this level.
    const glm::vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

Transform& Transform::GetChild(std::size_t index) const {
    ENGINE_ASSERT(index < m_children.size(), "child index out of range");
    return m_children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : m_children) {
        if (child->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return &child->GetTransform();
        // Siblings may share a name: if this one lacks the rest of the path, the search goes on
        // with the next.
        if (Transform* found = child->GetTransform().Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other)
            return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!m_parent) {
        const auto& roots = m_owner.GetScene()->m_roots;
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == &m_owner)
                return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == &m_owner)
            return static_cast<int>(i);
    return -1;
}

void Transform::SetAsLastSibling() {
    auto& list = m_parent ? m_parent->m_children : m_owner.GetScene()->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &m_owner; });
    if (it != list.end() && it + 1 != list.end()) {
        // Moves b in [a, b, c] to the end, giving [a, c, b], without reordering the others.
        std::rotate(it, it + 1, list.end());
        RequestRedraw();
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_owner.GetScene()->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &m_owner; });
    if (it == list.end())
        return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts places after the removal: moving a in [a, b, c] to 2, or to 9, gives [b, c,
    // a].
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    RequestRedraw(); // the drawing order follows the sibling order
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    ENGINE_ASSERT(!parent || !parent->IsChildOf(*this), "cannot hang an object under its own child");
    // Read before Detach, which clears m_parent and with it the world pose.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    World& world = Engine::Current().GetWorld();
    std::unique_ptr<GameObject> self = world.Detach(m_owner);
    // Detach leaves the owner's scene set, so an object losing its parent becomes a root of the
    // scene it was in.
    Scene* scene = parent ? parent->m_owner.GetScene() : m_owner.GetScene();
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(self));
    else
        scene->m_roots.push_back(std::move(self));

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(m_parent ? SafeDivide(scale, m_parent->LossyScale()) : scale);
    }
    // Comes last because it may run component callbacks, which should find the new parent and
    // final pose.
    world.OnHierarchyChanged(m_owner);
}

} // namespace engine

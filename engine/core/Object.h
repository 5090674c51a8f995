#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// Identity of an engine object: a slot index plus the generation the slot had when the object took it.
/// Generation 0 never names a live object, so a default id is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

/// Base of everything the engine manages by handle: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The handle identity of this object, valid until it is destroyed.
    [[nodiscard]] ObjectId Id() const { return m_id; }
    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// True once Destroy was called; the object goes at the end of the frame.
    [[nodiscard]] bool IsDestroyPending() const { return m_destroyPending; }
    /// True once this object, or what it hangs on (its game object, an ancestor), is marked for destruction.
    [[nodiscard]] virtual bool IsBeingDestroyed() const { return m_destroyPending; }

    /// Resolves an id to its live object, or null when that object is gone.
    [[nodiscard]] static Object* Resolve(ObjectId id);

protected:
    friend class World;
    bool m_destroyPending = false;

private:
    ObjectId m_id;
    std::string m_name;
};

/// A weak handle: reports whether its target is still alive and reaches it only then.
template <typename T> class Ref {
    static_assert(std::is_base_of_v<Object, T> || std::is_same_v<Object, T>, "Ref targets engine objects");

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_id(other.Id()) {}

    /// The target while it is alive, else null.
    [[nodiscard]] T* Get() const {
        Object* object = Object::Resolve(m_id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    [[nodiscard]] ObjectId Id() const { return m_id; }
    /// True when the handle was never set (as opposed to set and its target gone).
    [[nodiscard]] bool IsNull() const { return m_id.IsNull(); }
    void Reset() { m_id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }

private:
    ObjectId m_id;
};

/// A handle of a more derived type, null when the target is gone or of another type.
template <typename T, typename U> [[nodiscard]] Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace engine

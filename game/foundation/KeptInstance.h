#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

/// The long-lived services' "first one wins" rule: the first component of type T to wake becomes the
/// instance and its root object is kept across scene loads; a later copy destroys its own object. T derives
/// from KeptInstance<T> and calls ClaimInstance first thing in Awake and ReleaseInstance in OnDestroy.
template <typename T> class KeptInstance : public engine::Component {
public:
    /// The instance while it lives; else null.
    [[nodiscard]] static T* Instance() {
        T* instance = Slot().Get();
        return instance && !instance->IsBeingDestroyed() ? instance : nullptr;
    }

protected:
    /// Makes this the instance, or destroys this copy's object when another lives; answers whether this is
    /// the instance.
    bool ClaimInstance() {
        if (T* other = Instance(); other != nullptr && other != this) {
            engine::Destroy(&GetGameObject());
            return false;
        }
        Slot() = static_cast<T*>(this);
        m_isInstance = true;
        GetTransform().Root().GetGameObject().DontDestroyOnLoad();
        return true;
    }
    /// Frees the slot when this is the instance.
    void ReleaseInstance() {
        if (m_isInstance && Slot().Get() == this)
            Slot().Reset();
    }
    [[nodiscard]] bool IsInstance() const { return m_isInstance; }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> instance;
        return instance;
    }

    bool m_isInstance = false;
};

} // namespace game

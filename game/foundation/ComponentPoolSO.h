#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/PoolSO.h"

namespace game {

/// A pool of components as a shared data asset (the `SO` suffix): waiting items are parked inactive under a
/// root object named after the pool, handed-out items are active. Items are held by handle, so one destroyed
/// behind the pool's back is never handed out again.
template <typename C> class ComponentPoolSO : public PoolSO<engine::Ref<C>> {
    using Base = PoolSO<engine::Ref<C>>;

public:
    /// The root object's transform, created on first need.
    engine::Transform& PoolRoot() {
        if (engine::GameObject* root = m_poolRoot.Get(); root && !root->IsDestroyPending())
            return root->GetTransform();
        engine::GameObject* root = engine::GameObject::Create(this->Name());
        m_poolRoot = root;
        if (engine::GameObject* parent = m_parent.Get())
            root->GetTransform().SetParent(&parent->GetTransform());
        return root->GetTransform();
    }
    /// Hangs the pool's root object under the given transform.
    void SetParent(engine::Transform* parent) {
        m_parent = parent ? &parent->GetGameObject() : nullptr;
        PoolRoot().SetParent(parent);
    }

    engine::Ref<C> Create() override {
        engine::Ref<C> item = Base::Create();
        if (C* c = item.Get()) {
            c->GetTransform().SetParent(&PoolRoot());
            c->GetGameObject().SetActive(false);
        }
        return item;
    }
    engine::Ref<C> Request() override {
        engine::Ref<C> item = Base::Request();
        if (C* c = item.Get())
            c->GetGameObject().SetActive(true);
        return item;
    }
    using Base::Request;
    void Return(engine::Ref<C> item) override {
        if (C* c = item.Get()) {
            c->GetTransform().SetParent(&PoolRoot());
            c->GetGameObject().SetActive(false);
        }
        Base::Return(item);
    }
    using Base::Return;

protected:
    bool IsUsable(const engine::Ref<C>& item) const override {
        const C* c = item.Get();
        return c && !c->IsBeingDestroyed();
    }
    /// Empties the pool, then destroys the root with everything parked under it.
    void OnDisable() override {
        Base::OnDisable();
        if (engine::GameObject* root = m_poolRoot.Get())
            engine::Destroy(root);
        m_poolRoot.Reset();
    }

private:
    engine::Ref<engine::GameObject> m_poolRoot;
    engine::Ref<engine::GameObject> m_parent;
};

} // namespace game

namespace game {

/// A component pool (shared data asset) bound to one factory class: a factory of any other class is not taken
/// (the pool is then left without a factory).
template <typename C, typename FactoryT> class FactoryBoundPoolSO : public ComponentPoolSO<C> {
public:
    [[nodiscard]] IFactory<engine::Ref<C>>* Factory() const override { return _factory; }
    void SetFactory(IFactory<engine::Ref<C>>* factory) override {
        _factory = dynamic_cast<FactoryT*>(factory);
    }

    FactoryT* _factory = nullptr;
};

} // namespace game

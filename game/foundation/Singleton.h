#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <vector>

namespace game {

/// A singleton component base resolved only on first access of Instance (the other of the game's two
/// singleton bases; it has no hooks). The rule: a component placed in a scene stays unregistered until that
/// access; exactly one loaded copy is taken, its object renamed after the type and left bound to its scene;
/// several copies are repaired by destroying every copy's whole object (logged) and creating a fresh one,
/// as with none, on an object named after the type that survives scene loads. The instance is kept as a
/// handle (Ref<T>), so a destroyed one is resolved anew.
template <typename T> class Singleton : public engine::Component {
public:
    /// The single instance, resolved on demand; never null while an engine runs.
    static T* Instance() {
        if (T* stored = StoredInstance().Get(); stored && !stored->IsBeingDestroyed())
            return stored;
        engine::World& world = engine::Engine::Current().GetWorld();
        auto all = world.template FindObjectsOfType<T>();
        std::erase_if(all, [](T* t) { return t->IsBeingDestroyed(); });
        if (all.size() == 1) {
            StoredInstance() = all.front();
            all.front()->GetGameObject().SetName(engine::TypeName<T>());
            return all.front();
        }
        if (all.size() > 1) {
            engine::Log::Error(
                "Class {} exists multiple times in violation of singleton pattern. Destroying all copies",
                engine::TypeName<T>());
            for (T* copy : all)
                engine::Destroy(&copy->GetGameObject());
        }
        engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>());
        T* created = go->AddComponent<T>();
        StoredInstance() = created;
        go->DontDestroyOnLoad();
        return created;
    }

private:
    static engine::Ref<T>& StoredInstance() {
        static engine::Ref<T> instance;
        return instance;
    }
};

} // namespace game

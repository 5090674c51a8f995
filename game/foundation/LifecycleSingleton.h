#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cctype>
#include <string>

namespace game {

/// A self-creating singleton component base (one of the game's two singleton bases; the game's own
/// services use KeptInstance instead). The rule: the first instance of T that comes into being registers
/// itself at its Awake and keeps its object across scene loads; a later duplicate loses its component only
/// (its object and other components stay). Instance finds or creates one on first access. The awakened and
/// started hooks run at most once per type for the whole run. Once the registered instance has been
/// destroyed, Instance answers null and creates nothing, until a new component registers itself. The
/// per-type state is a handle (Ref<T>) and three flags; tests put it back with ResetForTests.
template <typename T> class LifecycleSingleton : public engine::Component {
public:
    [[nodiscard]] static bool IsAwakened() { return State().awakened; }
    [[nodiscard]] static bool IsStarted() { return State().started; }
    [[nodiscard]] static bool IsDestroyed() { return State().destroyed; }

    /// The registered instance, found among the loaded components or created on demand.
    static T* Instance() {
        if (T* registered = State().instance.Get(); registered && !registered->IsBeingDestroyed())
            return registered;
        if (State().destroyed)
            return nullptr;
        T* found = FindExistingInstance();
        if (!found)
            found = CreateNewInstance();
        State().instance = found;
        return found;
    }

    /// Switches this component's trace lines on or off.
    bool PrintTrace = false;

    template <typename... Args> void PrintLog(fmt::format_string<Args...> f, Args&&... args) const {
        Print(PrintTrace, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> void PrintWarn(fmt::format_string<Args...> f, Args&&... args) const {
        Print(PrintTrace, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> void PrintError(fmt::format_string<Args...> f, Args&&... args) const {
        Print(PrintTrace, fmt::format(f, std::forward<Args>(args)...));
    }
    /// Writes "<b>[frame][TYPE] text </b>" at the information level when the flag is on.
    void Print(bool flag, const std::string& text) const {
        if (!flag)
            return;
        std::string type = engine::TypeNameOf(typeid(*this));
        for (char& ch : type)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        engine::Log::Info("<b>[{}][{}] {} </b>", engine::Time::FrameCount(), type, text);
    }

    /// Resets the per-type state (the flags too, which a run never resets); only for tests, which start many
    /// runs in one process.
    static void ResetForTests() { State() = {}; }

protected:
    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    /// Called on a duplicate when it wakes: destroys the duplicate's component of type T (only that).
    virtual void NotifyInstanceRepeated() { engine::Destroy(GetGameObject().template GetComponent<T>()); }

    void Awake() override {
        T* self = GetGameObject().template GetComponent<T>();
        T* registered = State().instance.Get();
        if (!registered || registered->IsBeingDestroyed()) {
            State().instance = self;
            GetGameObject().GetTransform().Root().GetGameObject().DontDestroyOnLoad();
        } else if (self != registered) {
            Print(PrintTrace, fmt::format("{} on '{}' is a duplicate", engine::TypeNameOf(typeid(*this)),
                                          GetGameObject().Name()));
            NotifyInstanceRepeated();
            return;
        }
        if (State().awakened)
            return;
        Print(PrintTrace,
              fmt::format("{} on '{}' awakened", engine::TypeNameOf(typeid(*this)), GetGameObject().Name()));
        SingletonAwakened();
        State().awakened = true;
    }
    void Start() override {
        if (State().started)
            return;
        Print(PrintTrace, "started");
        SingletonStarted();
        State().started = true;
    }
    void OnDestroy() override {
        if (State().instance.Get() != static_cast<engine::Component*>(this))
            return;
        State().destroyed = true;
        Print(PrintTrace, "destroyed");
        SingletonDestroyed();
    }

private:
    struct StaticState {
        bool awakened = false;
        bool started = false;
        bool destroyed = false;
        engine::Ref<T> instance;
    };
    static StaticState& State() {
        static StaticState state;
        static const bool registered = (engine::AddStaticReset(&LifecycleSingleton::ResetForTests), true);
        (void)registered;
        return state;
    }
    static T* FindExistingInstance() {
        engine::Engine* engine = engine::Engine::TryCurrent();
        return engine ? engine->GetWorld().template FindObjectOfType<T>() : nullptr;
    }
    static T* CreateNewInstance() {
        engine::GameObject* go = engine::GameObject::Create("__" + engine::TypeName<T>() + " (Singleton)");
        return go->AddComponent<T>();
    }
};

} // namespace game

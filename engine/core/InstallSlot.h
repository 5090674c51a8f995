#pragma once

#include <type_traits>

// The rule for static state in the engine and the game: no raw static pointer and no g_ global keeps an
// object. There are three kinds of "the one X", and each has its one place:
// - a facade an earlier layer owns and a later one fills (sound, game flow, services): InstallSlot<T>
//   with its fallback, installed by whoever builds the implementation;
// - the running instance of an owned service (the Engine, the Platform): its constructor installs it in
//   an InstallSlot<T> without a fallback and its destructor takes it out; Current() answers it;
// - a component that is the instance of its type: a Ref<T> slot (the game's KeptInstance<T>), never a
//   pointer.
// Every slot is cleared by ResetInstallSlots, which the test engine fixture calls after each test; other
// static state that lives for the process (a singleton base's flags, the analytics caches) registers its
// reset with AddStaticReset, so the same one call puts it back.
// Process-wide switches that keep no object (the log's sink and its quiet switch) stay private to their
// own source file behind a setter; registries of ids (handles, templates) are function-local statics.

namespace engine {

/// Puts every install slot back to its fallback and runs every registered static reset. Tests call it
/// between runs (the engine fixture does), so nothing a test installed or left behind leaks into the next.
void ResetInstallSlots();

/// Registers the reset of static state that is not an install slot (a singleton base's per-type flags, a
/// process-wide cache); ResetInstallSlots runs it. Register once, where the state is first made.
void AddStaticReset(void (*reset)());

namespace detail {
/// Records a slot's reset for ResetInstallSlots; each slot registers once, on its first install.
void RegisterSlotReset(void (*reset)());
} // namespace detail

/// The game's one static seam for facades: at most one installed implementation of T (not owned) and a
/// fallback of type Fallback (T itself by default, so T's do-nothing virtuals) used while none is
/// installed. Components that are the instance of their type use KeptInstance or a Ref<T> instead; this
/// is for the interfaces an earlier layer owns and a later one fills (sound, game flow, services).
template <typename T, typename Fallback = T> class InstallSlot {
    static_assert(std::is_base_of_v<T, Fallback>, "the fallback must implement the interface");

public:
    /// The installed implementation, else the fallback. Never null.
    [[nodiscard]] static T& Get() {
        T* installed = Pointer();
        return installed != nullptr ? *installed : FallbackInstance();
    }
    /// The installed implementation, or null while the fallback serves.
    [[nodiscard]] static T* Installed() { return Pointer(); }
    /// Installs an implementation (not owned); null restores the fallback.
    static void Install(T* implementation) {
        RegisterOnce();
        Pointer() = implementation;
    }
    /// Removes the implementation only if it is still the installed one (a later install wins).
    static void Uninstall(T* implementation) {
        if (Pointer() == implementation)
            Pointer() = nullptr;
    }
    /// Restores the fallback.
    static void Reset() { Pointer() = nullptr; }

private:
    static T*& Pointer() {
        static T* installed = nullptr;
        return installed;
    }
    static T& FallbackInstance() {
        static Fallback fallback;
        return fallback;
    }
    static void RegisterOnce() {
        static const bool registered = (detail::RegisterSlotReset(&InstallSlot::Reset), true);
        (void)registered;
    }
};

/// Installs an implementation for the lifetime of this object, then puts back what was installed before
/// (unless something else was installed meanwhile).
template <typename T, typename Fallback = T> class ScopedInstall {
public:
    explicit ScopedInstall(T* implementation)
        : m_previous(InstallSlot<T, Fallback>::Installed()), m_implementation(implementation) {
        InstallSlot<T, Fallback>::Install(implementation);
    }
    ~ScopedInstall() {
        if (InstallSlot<T, Fallback>::Installed() == m_implementation)
            InstallSlot<T, Fallback>::Install(m_previous);
    }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    T* m_previous;
    T* m_implementation;
};

} // namespace engine

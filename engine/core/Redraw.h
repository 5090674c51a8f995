#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Tells the running engine that something the screen shows has changed, so the next frame is drawn
/// (see Engine::SetRenderOnDemand). Cheap enough for every setter; does nothing without an engine, and
/// nothing while the frame is being drawn (drawing itself changes nothing that is shown).
void RequestRedraw();

/// A value the screen shows, kept as a plain public field of a drawn component: assigning a different
/// value asks for a redraw, reading it reads the value. Members of the value are read through -> or
/// Get(); whole values are assigned (a colour's channels can be assigned one by one, see
/// WatchedColor).
template <typename T> class Watched {
public:
    Watched() = default;
    explicit Watched(T value) : m_value(std::move(value)) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.m_value; }

    Watched& operator=(T value) {
        if (!(m_value == value)) {
            m_value = std::move(value);
            RequestRedraw();
        }
        return *this;
    }
    template <typename U> Watched& operator+=(const U& step) {
        return *this = static_cast<T>(m_value + step);
    }
    template <typename U> Watched& operator-=(const U& step) {
        return *this = static_cast<T>(m_value - step);
    }

    operator const T&() const { return m_value; } // NOLINT: reads as the plain value
    [[nodiscard]] const T& Get() const { return m_value; }
    const T* operator->() const { return &m_value; }

private:
    T m_value{};
};

/// A watched text (a sprite's resource path) with the reads the game uses on it.
class WatchedString : public Watched<std::string> {
public:
    using Watched<std::string>::Watched;
    using Watched<std::string>::operator=;
    WatchedString& operator=(const char* text) {
        Watched<std::string>::operator=(std::string(text));
        return *this;
    }
    [[nodiscard]] bool empty() const { return Get().empty(); }
    [[nodiscard]] std::size_t size() const { return Get().size(); }
    [[nodiscard]] const char* c_str() const { return Get().c_str(); }
    bool operator==(std::string_view text) const { return Get() == text; }
};

} // namespace engine

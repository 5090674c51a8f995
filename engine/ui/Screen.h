#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

/// What the platform says of the screen: its size in pixels, the part of it clear of rounded corners and
/// cutouts (x, y, width, height in pixels, origin at the bottom left), and the frame rate the game asks
/// for. The window backend installs the real one; a headless run keeps the 540 x 1170 default.
class Screen {
public:
    virtual ~Screen() = default;
    [[nodiscard]] virtual glm::ivec2 Size() const { return {540, 1170}; }
    /// The whole screen unless the platform knows better.
    [[nodiscard]] virtual glm::vec4 SafeArea() const {
        const glm::ivec2 size = Size();
        return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    /// Frames per second the loop paces to.
    [[nodiscard]] int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) {
        m_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
    }

    /// The installed screen, else the headless default. Never null.
    [[nodiscard]] static Screen& Current();
    /// Installs a screen (not owned; null restores the default).
    static void Install(Screen* screen);

private:
    int m_targetFrameRate = 60;
};

} // namespace engine::ui

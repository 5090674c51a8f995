#pragma once

#include "game/foundation/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/services/NotchPlugin.h"
#include "engine/ui/RectNode.h"

#include <glm/vec4.hpp>

namespace game {

/// A screen rectangle in pixels: x, y, width, height.
using ScreenRect = glm::vec4;

/// Receives the notch library's answer and keeps it for the whole run (shared by every caller).
class NotchScreenCallback {
public:
    /// The safe rectangle worked out from the last cutout (all zero until one came).
    [[nodiscard]] static ScreenRect SafeArea() { return State().safeArea; }
    [[nodiscard]] static bool HasNotch() { return State().hasNotch; }
    /// Raised with the stored rectangle when a cutout arrives.
    static engine::Delegate<ScreenRect>& OnSafeAreaReady() { return State().onSafeAreaReady; }

    /// Stores the library's answer: with a cutout, the safe rectangle of the screen of that size.
    static void onResult(bool hasNotch, const engine::NotchCutout& screen, glm::ivec2 screenSize);

    /// The notch library the first notch component asks (not owned; null: none, the query fails).
    static void InstallPlugin(engine::NotchPlugin* plugin);
    [[nodiscard]] static engine::NotchPlugin* Plugin();
    /// Forgets the stored answer; for tests, which start many runs in one process.
    static void ResetForTests() { State() = {}; }

private:
    struct Stored {
        ScreenRect safeArea{0.0f};
        bool hasNotch = false;
        bool asked = false;
        engine::Delegate<ScreenRect> onSafeAreaReady;
    };
    friend class AnroidNotchScreen;
    static Stored& State();
};

/// Asks the notch library once per run, when the first one is created, and answers the safe rectangle.
class AnroidNotchScreen : public Singleton<AnroidNotchScreen> {
public:
    /// The stored cutout's rectangle when the screen has one, else the platform's safe area.
    [[nodiscard]] static ScreenRect SafeArea();
    /// Passes a rectangle on to the subscribers.
    void HandleSafeReady(ScreenRect rect);
    engine::Delegate<ScreenRect> OnSafeAreaUpdate;

protected:
    void Awake() override;
};

/// Relays safe-area rectangles to the panels.
class SafeAreaAdaptor : public Singleton<SafeAreaAdaptor> {
public:
    [[nodiscard]] static ScreenRect SafeArea() { return AnroidNotchScreen::SafeArea(); }
    void HandleSafeAreaUpdate(ScreenRect rect);
    engine::Delegate<ScreenRect> OnSafeAreaUpdate;

protected:
    void Awake() override;
};

/// An interface panel kept clear of the cutout: its edges move in by the safe rectangle's margins,
/// converted from pixels to canvas units.
class SafeArea : public engine::Component {
public:
    /// Moves the panel's edges for the rectangle (pixels) on the current screen.
    void ApplySafeArea(ScreenRect rect);
    engine::Ref<engine::ui::RectNode> Panel;

protected:
    void Awake() override;
    void Start() override { ApplySafeArea(SafeAreaAdaptor::SafeArea()); }
};

/// Fits the top-down camera on its object to the screen's shape: at least 1.395 world units across on
/// narrow screens, 2.48 units high on wider ones.
class CameraAutoFix : public engine::Component {
public:
    /// The camera's visible width and height in world units.
    [[nodiscard]] glm::vec2 GetViewSize() const;
    /// Sets the camera's size from its aspect (the screen's, when the viewport follows it).
    void Fit();

protected:
    void Awake() override { Fit(); }
};

/// Scales its object by its canvas's height over 1920 each time it is switched on.
class UIHeightAdapt : public engine::Component {
protected:
    void OnEnable() override;
};

/// Asks for 60 frames per second when created.
class ScreenAdaptor : public engine::Component {
protected:
    void Awake() override;
};

/// Removes its own object when created (a frame-rate readout the shipped game does not show).
class FPSDesp : public engine::Component {
protected:
    void Awake() override;
};

} // namespace game

#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/billiards/ShotControls.h"
#include "game/screens/UIBase.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class UIManager;

/// A plain screen of the level's flow until its real page is built: a dimmed backdrop and a panel with a
/// ribbon title, a line of text and its buttons. A popup pops in and out; a page fades.
class PlainScreen : public UIBase {
public:
    /// Whether it opens over another screen (pops in) or replaces it (fades in).
    bool isPopup = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Label> message;
    /// Fills the message as the screen opens (empty: the message stays as built).
    std::function<std::string()> describe;

    void OnEnter() override;
    void OnExit() override;
};

/// The table screen until the in-game HUD is built: the level and its shots and goals in the top bar, the
/// shot controls, and the three prop buttons at their slots on the bottom bar. While another screen covers
/// it, the game flow is paused.
class InGameStandIn : public UIBase {
public:
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<engine::ui::Label> shotsText;
    engine::Ref<engine::ui::Label> goalsText;
    engine::Ref<ShotControls> controls;
    /// The prop buttons' count labels, Hold, Aim, Back.
    std::vector<engine::Ref<engine::ui::Label>> propCounts;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    /// Reads the flow's shots, goals and the props' counts again.
    void Refresh();

protected:
    void OnDestroy() override;

private:
    void listen();
    void unlisten();

    engine::ListenerId m_restListener = 0;
    engine::ListenerId m_goalListener = 0;
    engine::ListenerId m_propListener = 0;
};

/// Builds the stand-in screens under the canvas and registers them with the screen manager: MainMenu,
/// InGame, Revive and SpecialGame, with the result pages (LevelComplete, LevelFail).
struct StandInScreens {
    static void Build(UIManager& manager, engine::GameObject& canvasRoot);
};

} // namespace game

#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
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

/// Builds the stand-in screens under the canvas and registers them with the screen manager: MainMenu,
/// InGame (the in-game HUD), Revive and SpecialGame, with the result pages (LevelComplete, LevelFail).
struct StandInScreens {
    static void Build(UIManager& manager, engine::GameObject& canvasRoot);
};

} // namespace game

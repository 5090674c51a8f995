#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/records/LevelData.h"
#include "game/screens/EndlessGuidLineButton.h"
#include "game/screens/PressLock.h"
#include "game/screens/SoundToggle.h"
#include "game/screens/UIBase.h"

#include <array>
#include <optional>
#include <string>

namespace game {

class UIManager;

/// The popup before a level: its number, its goal, and the start buttons (plain, or after a rewarded
/// video with the long guide line for the whole level).
class GameBeforePopUp : public UIBase {
public:
    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Label> levelText;
    /// The goal row: child 0 the goal-type image (its child 0 the ball icon), child 1 the goal text.
    engine::Ref<engine::GameObject> billardTypeTrans;
    /// The goal-pocket hint.
    engine::Ref<engine::GameObject> pocketTypeTrans;
    /// A sprite and a goal text (one placeholder: the number of goal balls) for each goal type.
    std::array<std::string, 3> goalTypeSprites;
    std::array<std::string, 3> goalStrs;
    std::string ad_position = "i_g_gamebefore";
    engine::Ref<EndlessGuidLineButton> endlessGuidLineButton;
    std::optional<LevelData> levelData;

    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnGameStartBtnClick();
    void OnADGameStartBtnClick();

private:
    /// Pops the popup and starts the level; false when the level could not start.
    void startLevel(bool endlessGuidLine);
    PressLock m_press;
};

/// The pause popup of the level: the sound and music switches, back to the table, quit and retry.
class InGameSettingPopUp : public UIBase {
public:
    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<SoundToggle> sfxToggle;
    engine::Ref<SoundToggle> musicToggle;
    /// Whether the next exit plays the pop-out tween.
    bool animHide = true;

    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;
    void OnBackBtnClick();
    /// 0: sound effects; any other value: music.
    void OnSoundBtnClick(int type);
    void OnExitBtnClick();
    void OnRetryBtnClick();

private:
    PressLock m_press;
};

/// What leaving the level now would cost: the goal balls potted in this run and whether a life is spent.
struct QuitLoss {
    int goals = 0;
    bool life = false;
    [[nodiscard]] bool Any() const { return goals > 0 || life; }
    /// The running level's loss at this moment (nothing without a game flow).
    [[nodiscard]] static QuitLoss Now();
};

/// The confirmation before quitting (type 0) or restarting a level, showing what would be lost. It opens
/// only when something would be; the screen manager decides that before the push.
class QuitConfirmPopUp : public UIBase {
public:
    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Label> btnText;
    /// The loss panel: its child 0 holds row 0 (the life) and row 1 (the goal balls, whose child 3 shows
    /// with the life row).
    engine::Ref<engine::GameObject> innerTrans;
    engine::Ref<engine::ui::Label> starText;
    int quitType = 0;
    /// Whether the exit is a plain fade rather than the pop-out.
    bool fadeHide = false;

    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnQuitBtnClick();

    /// The loss the panel shows, set by the screen manager just before the push.
    QuitLoss loss;

private:
    PressLock m_press;
};

/// Builds the three popups under the canvas and registers them: GameBeforePopUp, InGamePause and
/// QuitConfirm.
struct LevelPopups {
    static void Build(UIManager& manager, engine::GameObject& canvasRoot);
};

} // namespace game

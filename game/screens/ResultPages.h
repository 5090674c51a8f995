#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "game/records/LevelData.h"
#include "game/screens/EndlessGuidLineButton.h"
#include "game/screens/HeadCoin.h"
#include "game/screens/InGame.h"
#include "game/screens/PressLock.h"
#include "game/screens/UIBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class UIManager;

/// What a result page shows of the level just played.
struct LevelResult {
    std::optional<LevelData> level;
    /// 0 none, 1 to 3 stars, 4 the crown.
    int star = 0;
    int maxCombo = 0;
    int cueRest = 0;
    int goalComplete = 0;
    int goalNumber = 0;
    GoalType goalType = GoalType::Normal;
    std::optional<std::vector<std::int32_t>> goalQueue;

    /// The game flow's current run (empty without a flow).
    [[nodiscard]] static LevelResult FromFlow();
};

/// The level-complete page: the stars or the crown the run earned and its best combo; Continue goes home.
class GameCompletePage : public UIBase {
public:
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<engine::ui::Label> comboText;
    /// The star row: three stars, then the crown.
    std::vector<engine::Ref<engine::GameObject>> starGos;
    engine::Ref<engine::GameObject> crownGo;
    std::optional<LevelData> levelData;
    int star = 0;
    /// The clip the page plays ("LVClear", "StarAni1".."StarAni3", "CrownAni").
    std::string animState;
    /// Where the run is read from (the game flow unless replaced).
    std::function<LevelResult()> result = &LevelResult::FromFlow;

    void OnEnter() override;
    void OnExit() override;
    void OnContinueBtnClick();
    /// The clips' sound events; other names do nothing.
    void OnAnimationEvent(const std::string& eventName);
};

/// The level-failed page: Continue goes home.
class GameFailPage : public UIBase {
public:
    engine::Ref<engine::ui::Label> levelText;
    std::optional<LevelData> levelData;
    std::function<LevelResult()> result = &LevelResult::FromFlow;

    void OnEnter() override;
    void OnExit() override;
    void OnContinueBtnClick();
};

/// The retry popup: play the failed level again with a life, or after a rewarded video with the long guide
/// line for the whole level.
class GameFailPopUp : public UIBase {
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
    BillardIconSpriteSet billardIconSet;
    engine::Ref<engine::GameObject> hGo;
    engine::Ref<engine::GameObject> vhGo;
    /// The no-life marker on the start button.
    engine::Ref<engine::GameObject> heartGo;
    std::string ad_position = "i_g_gamefail";
    engine::Ref<EndlessGuidLineButton> endlessGuidLineButton;
    std::optional<LevelData> levelData;
    std::function<LevelResult()> result = &LevelResult::FromFlow;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnGameStartBtnClick();
    void OnADGameStartBtnClick();

private:
    void fillGoalRow();
    /// Pops the popup and plays the level again under the HUD.
    void replay(bool endlessGuidLine);
    PressLock m_press;
};

/// The four-step level-complete screen: the run's numbers; for Hard and VeryHard levels a coin panel that
/// pays coins to the header; a halo; then a star flies out of every shot left and every goal done into the
/// stars counter, and the continue button shows.
class LevelComplete : public UIBase {
public:
    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<engine::ui::Label> cueRestText;
    engine::Ref<engine::ui::Label> completeText;
    /// The goal widget, as the HUD's (children 0 any order, 1 in sequence, 2 target ball).
    engine::Ref<engine::ui::RectNode> goalTrans;
    engine::Ref<engine::ui::RectNode> sequenceTrans;
    engine::Ref<engine::ui::Image> targetIcon;
    BillardIconSpriteSet billardIconSet;
    engine::Ref<engine::ui::Label> starText;
    engine::Ref<engine::GameObject> step1Go;
    engine::Ref<engine::GameObject> step2Go;
    engine::Ref<engine::GameObject> step3Go;
    engine::Ref<engine::GameObject> step4Go;
    engine::Ref<engine::GameObject> starGetEff;
    engine::Ref<engine::GameObject> continueTrans;
    /// The coin panel.
    engine::Ref<engine::ui::Label> coinText;
    engine::Ref<engine::ui::Label> multiText;
    engine::Ref<engine::ui::RectNode> coinRectTrans;
    engine::Ref<HeadCoin> headCoin;
    std::string coin_ad_origin = "finish_coin";
    std::optional<LevelData> levelData;
    std::function<LevelResult()> result = &LevelResult::FromFlow;
    int claimMulti = 2;
    int coinBase = 10;
    bool isCoinGot = false;
    /// Whether the multiplier runs (false: frozen).
    bool multiRunning = false;
    std::vector<std::int32_t> goalQueue;
    int cueRest = 0;
    int goalComplete = 0;
    /// The step running (1 to 4; 5 once the continue button has grown to full size).
    int step = 0;

    void OnEnter() override;
    void OnExit() override;
    void OnClaimMultiChange(int multi);
    void OnCoinGetClick(bool isAd);
    void OnNextBtnClick();

    /// The step bodies (run by the screen's own timeline).
    void Step2();
    void Step3();
    void Step4();
    /// Seconds the star flights take before the star layer fades out.
    [[nodiscard]] static float StarFlightSeconds(int shotsLeft, int goalsDone);
    /// Counts the screen's showings (the multiplier runs for one showing only).
    [[nodiscard]] std::uint32_t MultiplierRun() const { return m_run; }

private:
    void fillGoal(const LevelResult& run);
    void flyStars(int count, engine::ui::Label& from, float startDelay);
    void payCoins(int amount, const std::string& kind);
    /// Runs the action later, if this showing of the screen is still the current one.
    void later(float seconds, std::function<void()> action);

    std::uint32_t m_run = 0;
    int m_starsCounted = 0;
};

/// The single-panel level-complete screen: for Hard and VeryHard levels a coin panel whose claim pays coins
/// to the header and goes home; Next goes home at once.
class LevelAnimComplete : public UIBase {
public:
    engine::Ref<engine::GameObject> coinPanel;
    engine::Ref<engine::ui::Label> coinText;
    engine::Ref<engine::ui::Label> multiText;
    engine::Ref<engine::ui::RectNode> coinRectTrans;
    engine::Ref<HeadCoin> headCoin;
    std::string coin_ad_origin = "finish_coin";
    std::optional<LevelData> levelData;
    std::function<LevelResult()> result = &LevelResult::FromFlow;
    int claimMulti = 2;
    int coinBase = 10;
    bool isCoinGot = false;
    /// Whether the multiplier runs (false: frozen).
    bool multiRunning = false;
    /// The panel's clip ("LevelGetcoinsNew", "LevelCompleteNew").
    std::string animState;

    void OnEnter() override;
    void OnExit() override;
    void OnClaimMultiChange(int multi);
    void OnCoinGetClick(bool isAd);
    void OnNextBtnClick();
    [[nodiscard]] std::uint32_t MultiplierRun() const { return m_run; }

private:
    void payCoins(int amount, const std::string& kind);

    std::uint32_t m_run = 0;
};

/// Whether the top screen is a result page whose entry has ended with its continue button shown.
[[nodiscard]] bool ResultPageSettled(const UIBase* top);

/// Builds the result pages under the canvas and registers the four-step screen under LevelComplete and
/// the failed page under LevelFail; the other two are built for their callers to push.
struct ResultPages {
    GameCompletePage* completePage = nullptr;
    GameFailPopUp* failPopUp = nullptr;
    LevelComplete* levelComplete = nullptr;
    GameFailPage* failPage = nullptr;
    LevelAnimComplete* animComplete = nullptr;

    static ResultPages Build(UIManager& manager, engine::GameObject& canvasRoot);
};

} // namespace game

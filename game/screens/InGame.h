#pragma once

#include "game/billiards/ShotControls.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/AssetSlot.h"
#include "game/levels/PropDataSet.h"
#include "game/records/LevelEnums.h"
#include "game/screens/EndlessGuidLineButton.h"
#include "game/screens/UIBase.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class HeadCoin;

/// One ball's icon: the picture and its tint.
struct BillardIcon {
    std::string sprite;
    engine::render::Color color = engine::render::Color::White();
};

/// The ball icons by ball number, as the goal widgets show them.
struct BillardIconSpriteSet {
    std::vector<BillardIcon> spriteLst;

    /// The icon of that ball and true when 0 <= number < count, else false.
    [[nodiscard]] bool TryGetValue(int number, BillardIcon& icon) const;
    /// The sixteen balls of the table's looks ("Billard/ball_N"), drawn as tinted discs.
    [[nodiscard]] static BillardIconSpriteSet Default();
};

/// The goal widget of the HUD and the level-complete screen: child 0 the any-order goal, child 1 the
/// sequential goal (a container of two ball icons: 0 the next ball, 1 the current one in front), child 2
/// the target-ball goal.
struct GoalWidget {
    engine::ui::RectNode* root = nullptr;
    /// The container of the two sequence icons.
    engine::ui::RectNode* sequence = nullptr;
    /// The target ball's icon.
    engine::ui::Image* target = nullptr;

    /// Builds the widget (its frame included) under the parent, centred at a point.
    static GoalWidget Build(engine::GameObject& parent, glm::vec2 at);
    /// Shows only the child of the goal type (child 0 for any type but the two others).
    static void ShowFor(engine::ui::RectNode& root, GoalType type);
    /// Gives the icon the ball at that index of the queue: its picture, opaque; transparent with no picture
    /// when the index is outside the queue or the set lacks the ball.
    static void SetIcon(engine::ui::Image& image, const BillardIconSpriteSet& set,
                        const std::vector<std::int32_t>& queue, int index);
    /// Poses the two sequence icons for a step: the ball at the step in front (scale 1, at the centre),
    /// the next one beside it (scale 0.8, 54 units right).
    static void FillSequence(engine::ui::Image& next, engine::ui::Image& current,
                             const BillardIconSpriteSet& set, const std::vector<std::int32_t>& queue,
                             int step);
};

/// The Aim prop button's look while the level runs with the long guide line: its special icon.
class EndlessGuidlineButtonSpecialShow : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    std::string iconSprite = "Art/icon/infinity";

    void Show();
};

/// A prop's button on the bottom bar: its count, its lock until its level and its in-use look. A tap
/// during the player's time spends one (or opens the purchase popup when none is left).
class PropButton : public engine::Component {
public:
    std::int32_t id = 100;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> numberText;
    engine::Ref<engine::ui::Image> badge;
    engine::Ref<engine::GameObject> normalGo;
    engine::Ref<engine::GameObject> lockGo;
    engine::Ref<engine::ui::Label> unLockText;
    engine::Ref<engine::ui::Button> button;
    engine::render::Color greyColor{0.55f, 0.55f, 0.55f, 1.0f};
    bool isInUse = false;
    bool isUnlock = false;
    PropData propData;
    /// The prop-count channel (the player's stock changed).
    AssetSlot<IntEventChannelSO> propChangeChannel;

    [[nodiscard]] bool IsInUse() const { return isInUse; }
    void SetInUse(bool inUse);

    void OnPropBtnClick();
    void OnPropChange(int propId);
    void OnPropStatusChange(int propId);
    /// Reads the prop's data, lock and count again.
    void propInit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void applyLook();
    void refreshCount();

    engine::ListenerId m_changeListener = 0;
    engine::ListenerId m_statusListener = 0;
    IntEventChannelSO* m_change = nullptr;
    IntEventChannelSO* m_status = nullptr;
};

/// The table screen while a level is played: the level, the goal (any order, in sequence or one target
/// ball), the shots left on a heart and the goals done, the coins, the pause button, the shot controls on
/// the right bar and the prop buttons on the bottom bar. Its bars hide while the balls roll and come back
/// for the next shot. While another screen covers it, the game flow is paused.
class InGame : public UIBase {
public:
    engine::Ref<engine::ui::CanvasGroup> bottomGroup;
    engine::Ref<engine::ui::CanvasGroup> rightGroup;
    engine::Ref<engine::ui::RectNode> rightTrans;
    engine::Ref<engine::ui::RectNode> topRectRrans;
    engine::Ref<engine::ui::RectNode> bottomRectTrans;
    engine::Ref<ShotControls> controls;
    engine::Ref<engine::ui::RectNode> cueRestHeart;
    engine::Ref<engine::ui::Label> cueRestText;
    engine::Ref<engine::ui::Label> completeText;
    engine::Ref<engine::ui::Label> levelText;
    /// The goal widget: children 0 any order, 1 in sequence (a container of two icons), 2 target ball.
    engine::Ref<engine::ui::RectNode> goalTrans;
    engine::Ref<engine::ui::RectNode> sequenceTrans;
    engine::Ref<engine::ui::Image> targetIcon;
    BillardIconSpriteSet billardIconSpriteSet;
    engine::Ref<engine::ui::Button> pauseBtn;
    engine::Ref<engine::ui::Button> cueChangeBtn;
    /// The "new" badge of the cue button.
    engine::Ref<engine::GameObject> tipGo;
    /// The cue-mark channel (a cue gained a new mark or lost it).
    AssetSlot<VoidEventChannelSO> cueMarkChannel;
    engine::Ref<engine::ui::Image> pauseImage;
    std::vector<engine::Ref<PropButton>> propButtons;

    bool isItemShowed = false;
    int goalStep = -1;
    int aimStep = -1;
    std::vector<std::int32_t> goalQueue;
    int cueRest = -1;
    /// The last state the shots-left heart played ("Lives" or "BrokenLives") and from where (0 or 1).
    std::string cueRestState;
    float cueRestStateTime = 0.0f;
    /// Times the shots-added sparkle played.
    int cueRestAddPlays = 0;
    /// Goal steps the sequence widget has played.
    int goalStepsPlayed = 0;

    void Init() override;
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void OnCueRestChange();
    void OnCueCompleteChange();
    void OnItemShowChange(bool show);
    void OnGameStateChange() {}
    void OnInGamePauseBtnClick();
    void OnCueChangeBtnClick();
    void OnCueMarkChange();

    /// The sequence widget's two icons: 0 the next ball, 1 the current one in front.
    [[nodiscard]] engine::ui::Image* SequenceIcon(int index) const;
    /// The bars are shown and the right bar has slid home (a hand may use the controls now).
    [[nodiscard]] bool BarsSettled() const;
    /// Whether a goal step is playing.
    [[nodiscard]] bool Stepping() const { return m_stepping; }

    /// Builds the screen under the canvas.
    static InGame* Build(engine::GameObject& canvasRoot);

protected:
    void OnDestroy() override;

private:
    void listen();
    void unlisten();
    void initGoalTarget(int step);
    void changeGoalStep();
    void showBars(bool animated);

    bool m_stepping = false;
    engine::ListenerId m_restListener = 0;
    engine::ListenerId m_goalListener = 0;
    engine::ListenerId m_itemListener = 0;
    engine::ListenerId m_markListener = 0;
    VoidEventChannelSO* m_mark = nullptr;
    VoidEventChannelSO* m_rest = nullptr;
    VoidEventChannelSO* m_goal = nullptr;
    BoolEventChannelSO* m_item = nullptr;
};

} // namespace game

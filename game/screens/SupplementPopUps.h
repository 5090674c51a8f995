#pragma once

#include "game/levels/PropDataSet.h"
#include "game/screens/PressLock.h"
#include "game/screens/UIBase.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CustomUIBreathButtonAnimation;

/// Greys a button's images and texts while it is not interactable.
class GreyButton : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> greyImages;
    std::vector<engine::Ref<engine::ui::Label>> greyTexts;
    engine::render::Color greyColor{0.5f, 0.5f, 0.5f, 1.0f};

    [[nodiscard]] bool Interactable() const;
    void SetInteractable(bool on);

protected:
    void OnEnable() override;
};

/// A rewarded-video button bound to a placement and a count of uses left.
class VideoButton : public engine::Component {
public:
    std::int32_t btnTimes = -1;
    engine::Ref<engine::ui::Label> timesText;
    std::string ad_position;

    /// Stores the uses left and writes them into the label when there is one.
    void FreshBtnTimes(std::int32_t times);
    [[nodiscard]] bool IsTimesReady() const { return btnTimes > 0; }
    [[nodiscard]] bool IsAdReady() const;
    [[nodiscard]] const std::string& ADPosition() const { return ad_position; }
    [[nodiscard]] bool Interatable() const;
    void SetInteratable(bool on);
};

/// Offered once per level when the shots run out: three more shots for a rewarded video or for 150
/// coins; declining fails the level. Its root object is named "Revive".
class GameRevivePopUp : public UIBase {
public:
    static constexpr std::int32_t kReviveCost = 150;
    static constexpr const char* kVideoPlacement = "game_revive";

    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Button> videoBtn;
    engine::Ref<engine::ui::Button> coinBtn;
    engine::Ref<engine::GameObject> innerTrans;
    bool animHide = false;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnVideoBtnClick();
    void OnCoinBtnClick();

    /// Builds the popup (hidden) under the canvas.
    static GameRevivePopUp* Build(engine::GameObject& canvasRoot);

private:
    void freshVideoButton();
    void hide();
    /// The player answered this showing (revived or declined): later presses do nothing.
    bool m_decided = false;
    PressLock m_videoLock;
};

/// Refills the lives for coins or adds one for a rewarded video; shows the lives and the next life's
/// countdown.
class LifeSupplementPopUp : public UIBase {
public:
    static constexpr const char* kVideoPlacement = "free_life";
    static constexpr const char* kInfinityText = "<voffset=0.5em><size=+12>∞</size></voffset>";

    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Label> lifeText;
    engine::Ref<engine::ui::Label> coinText;
    engine::Ref<engine::ui::Button> videoBtn;
    engine::Ref<engine::ui::Label> freshTimeText;
    std::string videoName = "free_life";
    std::int32_t needLife = 0;
    std::int32_t needCoin = 0;
    std::int32_t cLife = 0;
    std::int32_t cTime = 0;
    bool isReward = false;

    void OnEnter() override;
    void OnExit() override;
    void OnTimerChange(bool unlimited, std::int32_t lives, std::int32_t seconds);
    void OnBackBtnClick();
    void OnVideoBtnClick();
    void OnCoinBtnClick();

    static LifeSupplementPopUp* Build(engine::GameObject& canvasRoot);

private:
    void status();
    void freshVideoButton();
    engine::ListenerId m_timer = 0;
    PressLock m_videoLock;
    /// Between the entry and the exit: an answer during the exit tween finds it closed.
    bool m_open = false;
};

/// Buys a pack of one prop for coins; the prop is the id the screen manager stored before the push.
class PropSupplementPopUp : public UIBase {
public:
    engine::Ref<engine::GameObject> bgTrans;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> nameText;
    engine::Ref<engine::ui::Label> numberText;
    engine::Ref<engine::ui::Label> costText;
    engine::Ref<engine::ui::Label> descText;
    std::int32_t propId = 0;
    PropData propData;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    void OnBuyBtnClick();

    static PropSupplementPopUp* Build(engine::GameObject& canvasRoot);

private:
    void status();
    /// Set by a purchase or the back button: the popup is leaving.
    bool m_done = false;
};

} // namespace game

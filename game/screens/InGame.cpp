/*
 * Builds the table screen's HUD and keeps it in step with the level: goal widget, shots heart,
 * prop buttons, shot controls and the bars around them. Build assembles the tree and wires the
 * clicks, OnEnter reads the level's state from GameManager, and listen subscribes to the channels
 * whose handlers redraw one part at a time. Two flags guard the animations: m_stepping keeps one
 * goal step playing at a time, and isItemShowed keeps the bars from being shown or hidden twice.
 * Callbacks hold engine::Ref handles and check them, since the screen or button may be gone when
 * they fire.
 */
#include "game/screens/InGame.h"

#include "game/billiards/BillardLook.h"
#include "game/billiards/DragHitPoint.h"
#include "game/billiards/PowerSlider.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/KLOVADCustom.h"
#include "game/levels/PropManager.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/HeadCoin.h"
#include "game/screens/UIManager.h"
#include "game/screens/UITweens.h"
#include "game/screens/UiBuild.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

constexpr std::int32_t kAimProp = 101;
// The waiting ball's place and scale in the sequence widget: 54 right of the centred current ball,
// at 0.8 of its scale. FillSequence rests the ball here and changeGoalStep slides balls to and
// from here, so both must use the same values.
constexpr float kNextIconX = 54.0f;
constexpr float kNextIconScale = 0.8f;
// Anchored places of the right bar. showBars starts its slide at x 178 and ends it at -30, a run
// of 208 units, and BarsSettled compares the bar with kRightShown exactly.
constexpr glm::vec2 kRightShown{-30.0f, 0.0f};
constexpr glm::vec2 kRightOff{178.0f, 0.0f};
// The top bar holds its widgets (130 at the tallest) and stays on a 16:9 screen, 75 under its top.
constexpr float kTopBarHeight = 150.0f;
// The fine-rotation strip, a little smaller than the shot controls draw it, so it fits under the props of
// a 16:9 screen; the gap it keeps to the props.
constexpr glm::vec2 kStripSize{660.0f, 110.0f};
constexpr float kStripGap = 4.0f;
// The band a banner takes at the foot of the screens tall enough to show one: 50 points of a 360-point
// phone.
constexpr float kBannerBand = 150.0f;

/// Centre y of the fine-rotation strip: right under the prop buttons when it fits above the screen's foot
/// (or the banner's band), else right above them.
float RotateStripY() {
    const glm::ivec2 screen = engine::ui::Screen::Current().Size();
    const float aspect = screen.x > 0 ? static_cast<float>(screen.y) / static_cast<float>(screen.x) : 0.0f;
    // The canvas is taken as 1080 units wide, so half its height is 540 times the aspect: a 1080
    // by 1920 screen has aspect 1.78 and half 960, with its foot at y -960. A zero width gives
    // aspect 0 rather than a division by zero.
    const float half = 540.0f * aspect;
    const float floor = -half + (aspect >= KLOVADCustom::kBannerMinRatio ? kBannerBand : 0.0f);
    const float bar = IngamePositionCalculator::GetFixedBottomY();
    const float props = IngamePositionCalculator::kPropButtonSize / 2.0f;
    // The gap of 4 and the strip's half height of 55 put its centre 59 below the props' lower edge
    // and its own lower edge 114 below it. That last edge is what must stay at or above the floor.
    const float below = bar - props - kStripGap - kStripSize.y / 2.0f;
    if (below - kStripSize.y / 2.0f >= floor)
        return below;
    return bar + props + kStripGap + kStripSize.y / 2.0f;
}

using uibuild::Node;
using uibuild::Picture;
using uibuild::Stretched;

/// The HUD's labels are bold.
Label* Text(GameObject& parent, const std::string& text, float size, glm::vec2 box, glm::vec2 at = {0, 0}) {
    Label* label = uibuild::Text(parent, text, size, box, at);
    label->bold = true;
    return label;
}

void Click() {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayUIButtonClick();
}

engine::render::Color WithAlpha(engine::render::Color c, float a) {
    c.a = a;
    return c;
}

/// The material value that greys a picture: 1 the normal look, 0 the grey one.
constexpr const char* kGrey = "_Grey";

/// Tweens the picture's grey value (at once for no duration), replacing a grey tween already running.
void TweenGrey(Image& image, float end, float duration) {
    engine::Tweens::Kill(image.GetGameObject());
    if (duration <= 0.0f) {
        image.MaterialInstance().SetFloat(kGrey, end);
        return;
    }
    engine::Ref<Image> ref = &image;
    engine::Tweens::To<float>(
        engine::Ref<engine::Object>(&image.GetGameObject()),
        std::function<float()>([ref] { return ref ? ref->MaterialInstance().GetFloat(kGrey, 1.0f) : 1.0f; }),
        [ref](float v) {
            if (ref)
                ref->MaterialInstance().SetFloat(kGrey, v);
        },
        end, duration);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

bool BillardIconSpriteSet::TryGetValue(int number, BillardIcon& icon) const {
    // Numbers outside the list leave icon untouched, so callers must look at the result before
    // using it.
    if (number < 0 || number >= static_cast<int>(spriteLst.size()))
        return false;
    icon = spriteLst[static_cast<std::size_t>(number)];
    return true;
}

BillardIconSpriteSet BillardIconSpriteSet::Default() {
    BillardIconSpriteSet set;
    // Numbers 0 to 15 are filled in order, because TryGetValue uses the number as the index. A
    // ball whose look fails to load still gets a white dot, which keeps the later numbers in their
    // places.
    for (int number = 0; number < 16; ++number) {
        BillardIcon icon{"Art/ui/dot", engine::render::Color::White()};
        if (auto look = BillardLook::Load("Billard/ball_" + std::to_string(number)))
            icon.color = look.Value().color;
        set.spriteLst.push_back(icon);
    }
    return set;
}

// ---------------------------------------------------------------------------------------------------------

GoalWidget GoalWidget::Build(GameObject& parent, glm::vec2 at) {
    GoalWidget widget;
    // The frame is a sibling of the root rather than its child: ShowFor switches the root's
    // children by index and would otherwise count the frame as one of them.
    Picture("GoalFrame", parent, "Art/ui/round_dark", {220, 130}, at);
    widget.root = Node("Goal", parent, {220, 130}, at);
    GameObject& root = widget.root->GetGameObject();
    // The order of the root's three children is fixed by ShowFor: 0 is the any-order picture, 1
    // the sequence, 2 the target.
    Picture("AnyOrder", root, "Art/icon/target", {96, 96}, {0, 0});
    RectNode* sequence = Node("Sequence", root, {200, 100}, {-27, 0});
    widget.sequence = Node("Balls", sequence->GetGameObject(), {200, 100}, {0, 0});
    // Child 0 is the next ball and child 1 the current one, the places that SequenceIcon's callers
    // ask for.
    for (int i = 0; i < 2; ++i)
        Picture(i == 0 ? "Next" : "Current", widget.sequence->GetGameObject(), "Art/ui/dot", {84, 84},
                {0, 0});
    RectNode* target = Node("Target", root, {120, 100}, {0, 0});
    Picture("Ring", target->GetGameObject(), "Art/ball/ring", {104, 104}, {0, 0});
    widget.target = Picture("Ball", target->GetGameObject(), "Art/ui/dot", {80, 80}, {0, 0});
    return widget;
}

void GoalWidget::ShowFor(RectNode& root, GoalType type) {
    engine::Transform& widget = root.GetTransform();
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        // Exactly one of the first three children is on; types other than Target and Sequentially
        // fall to child 0. A child added at index 3 or later would stay off for every type.
        const bool on = (type == GoalType::Target && i == 2) || (type == GoalType::Sequentially && i == 1) ||
                        (type != GoalType::Target && type != GoalType::Sequentially && i == 0);
        widget.GetChild(i).GetGameObject().SetActive(on);
    }
}

void GoalWidget::SetIcon(Image& image, const BillardIconSpriteSet& set,
                         const std::vector<std::int32_t>& queue, int index) {
    engine::Tweens::Kill(image.GetGameObject());
    BillardIcon icon;
    // An index before the start or past the end of the queue, or a number without an icon, blanks
    // the image: no sprite and alpha 0. With the queue {3, 5} and step 1, FillSequence shows 5 as
    // the current ball and blanks the next, whose index 2 is past the end.
    const bool found = index >= 0 && index < static_cast<int>(queue.size()) &&
                       set.TryGetValue(queue[static_cast<std::size_t>(index)], icon);
    image.sprite = found ? icon.sprite : std::string();
    image.color = found ? WithAlpha(icon.color, 1.0f) : engine::render::Color{0, 0, 0, 0};
}

void GoalWidget::FillSequence(Image& next, Image& current, const BillardIconSpriteSet& set,
                              const std::vector<std::int32_t>& queue, int step) {
    SetIcon(next, set, queue, step + 1);
    SetIcon(current, set, queue, step);
    // Position and scale are reset along with the pictures because changeGoalStep leaves the two
    // icons wherever its tweens ended, with their roles swapped.
    next.GetTransform().SetLocalScale(glm::vec3(kNextIconScale));
    if (RectNode* node = next.GetGameObject().GetComponent<RectNode>())
        node->SetAnchoredPosition({kNextIconX, 0});
    current.GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (RectNode* node = current.GetGameObject().GetComponent<RectNode>())
        node->SetAnchoredPosition({0, 0});
}

// ---------------------------------------------------------------------------------------------------------

void EndlessGuidlineButtonSpecialShow::Show() {
    if (Image* image = icon.Get())
        image->sprite = iconSprite;
}

// ---------------------------------------------------------------------------------------------------------

void PropButton::OnEnable() {
    propChangeChannel.Bind(EventManager::kPropChangeChannel);
    engine::Ref<PropButton> self = this;
    if (IntEventChannelSO* channel = propChangeChannel.Get()) {
        m_changeListener = channel->OnEventRaised.Add(
            [self](int propId) {
                if (PropButton* b = self.Get())
                    b->OnPropChange(propId);
            },
            this);
        m_change = channel;
    }
    if (PropManager* props = PropManager::Instance())
        if (IntEventChannelSO* channel = props->propStatusChangeSO.Get()) {
            m_statusListener = channel->OnEventRaised.Add(
                [self](int propId) {
                    if (PropButton* b = self.Get())
                        b->OnPropStatusChange(propId);
                },
                this);
            m_status = channel;
        }
    propInit();
    const PropManager* props = PropManager::Instance();
    // Read after propInit, which still used the old value for the button's interactable state;
    // applyLook then sets that again from the fresh one.
    isInUse = props != nullptr && props->IsPropLockUse(id);
    applyLook();
}

void PropButton::OnDisable() {
    // Each saved pointer is used only when it equals the channel found now, so a channel that has
    // been replaced since OnEnable is left alone. Clearing the pointers and ids makes a second
    // call do nothing.
    if (m_change != nullptr && m_change == propChangeChannel.Get())
        m_change->OnEventRaised.Remove(m_changeListener);
    if (PropManager* props = PropManager::Instance())
        if (m_status != nullptr && m_status == props->propStatusChangeSO.Get())
            m_status->OnEventRaised.Remove(m_statusListener);
    m_change = m_status = nullptr;
    m_changeListener = m_statusListener = 0;
}

void PropButton::SetInUse(bool inUse) {
    if (inUse == isInUse)
        return;
    isInUse = inUse;
    applyLook();
}

void PropButton::propInit() {
    const PropManager* props = PropManager::Instance();
    // Reset first, so that without a PropManager the button is locked and carries no data from an
    // earlier call.
    propData = PropData{};
    isUnlock = false;
    if (props != nullptr) {
        (void)props->TryGetPropData(id, propData);
        isUnlock = props->IsPropUnlock(id);
        if (Label* text = unLockText.Get())
            text->SetText("lv" + std::to_string(props->GetPropUnlockLevel(id)));
    }
    if (GameObject* go = normalGo.Get())
        go->SetActive(isUnlock);
    if (GameObject* go = lockGo.Get())
        go->SetActive(!isUnlock);
    if (engine::ui::Button* b = button.Get())
        b->SetInteractable(isUnlock && !isInUse);
    refreshCount();
}

void PropButton::refreshCount() {
    Label* text = numberText.Get();
    if (text == nullptr)
        return;
    const GameManager* flow = GameManager::Instance();
    // While the endless guide line is on, the Aim prop shows a sprite tag instead of a number, so
    // its stock is not read at all. Otherwise the count is shown, and zero or less, or no
    // PropManager, becomes a larger plus sign: 3 gives "3", 0 gives "+".
    if (id == kAimProp && flow != nullptr && flow->EndlessGuidLine()) {
        text->SetText("<sprite=0>");
        return;
    }
    const PropManager* props = PropManager::Instance();
    const int count = props != nullptr ? props->GetCurrentPropNumber(id) : 0;
    text->SetText(count <= 0 ? std::string("<size=+12>+</size>") : std::to_string(count));
}

void PropButton::applyLook() {
    const GameManager* flow = GameManager::Instance();
    const bool endless = id == kAimProp && flow != nullptr && flow->EndlessGuidLine();
    Image* back = GetGameObject().GetComponent<Image>();
    // In use, the button is greyed and cannot be clicked, whatever its stock. Under the endless
    // guide line the Aim prop's badge and number keep their normal look, and its icon comes from
    // the special-show component when there is one.
    if (isInUse) {
        if (back != nullptr)
            back->MaterialInstance().SetFloat(kGrey, 0.0f);
        if (engine::ui::Button* b = button.Get())
            b->SetInteractable(false);
        auto* special = GetGameObject().GetComponent<EndlessGuidlineButtonSpecialShow>();
        if (endless && special != nullptr)
            special->Show();
        else if (Image* i = icon.Get())
            i->sprite = propData.IconDisable;
        if (Image* i = badge.Get())
            i->MaterialInstance().SetFloat(kGrey, endless ? 1.0f : 0.0f);
        if (Label* text = numberText.Get())
            text->color = endless ? engine::render::Color::White() : greyColor;
        return;
    }
    if (back != nullptr)
        back->MaterialInstance().SetFloat(kGrey, 1.0f);
    if (engine::ui::Button* b = button.Get())
        b->SetInteractable(isUnlock);
    // An empty Icon, as propInit leaves it without a PropManager, keeps the picture already on the
    // button.
    if (Image* i = icon.Get(); i != nullptr && !propData.Icon.empty())
        i->sprite = propData.Icon;
    if (Image* i = badge.Get())
        i->MaterialInstance().SetFloat(kGrey, 1.0f);
    if (Label* text = numberText.Get())
        text->color = engine::render::Color::White();
}

void PropButton::OnPropBtnClick() {
    const GameManager* flow = GameManager::Instance();
    if (flow == nullptr || !flow->IsPlayerTime() || !isUnlock || isInUse)
        return;
    PropManager* props = PropManager::Instance();
    // A prop that cannot be spent, or a missing PropManager, opens the supplement popup instead;
    // the click sounds in either case.
    if (props != nullptr && props->CanReduceProp(id))
        props->UseProp(id);
    else if (UIManager* screens = UIManager::Instance())
        screens->ShowPropSupplement(id);
    Click();
}

void PropButton::OnPropChange(int propId) {
    if (propId == id)
        propInit();
}

void PropButton::OnPropStatusChange(int propId) {
    if (propId != id)
        return;
    const PropManager* props = PropManager::Instance();
    // The state is asked from PropManager again rather than flipped, so repeated events for the
    // same state end in SetInUse's early return. The Aim prop's count is refreshed even then,
    // since its text also depends on the endless guide line.
    SetInUse(props != nullptr && props->IsPropLockUse(id));
    if (id == kAimProp)
        refreshCount();
}

// ---------------------------------------------------------------------------------------------------------

void InGame::Init() {
    UIBase::Init();
    // Build places these parts with the same calls, so a change to a bar's height has to reach
    // both.
    if (RectNode* bottom = bottomRectTrans.Get())
        bottom->SetAnchoredPosition({0.0f, IngamePositionCalculator::GetFixedBottomY()});
    if (RectNode* top = topRectRrans.Get())
        top->SetAnchoredPosition({0.0f, IngamePositionCalculator::GetFixedTopY()});
    if (RectNode* strip = rotateStripTrans.Get())
        strip->SetAnchoredPosition({0.0f, RotateStripY()});
}

void InGame::OnEnter() {
    GameManager* flow = GameManager::Instance();
    // Whatever emptied the stack before, the level starts unpaused.
    if (flow != nullptr)
        flow->InGameStateChange(false);
    goalStep = -1;
    // Minus one matches no real count, so OnCueCompleteChange below sees a change even with 0
    // goals done and writes the count label instead of returning early.
    aimStep = -1;
    m_stepping = false;
    goalQueue.clear();
    if (flow != nullptr)
        if (auto queue = flow->GetGoalQueueNumberLst())
            goalQueue = *queue;
    const GoalType type = flow != nullptr ? flow->GetGoalType() : GoalType::Normal;
    if (RectNode* goal = goalTrans.Get())
        GoalWidget::ShowFor(*goal, type);
    if (type == GoalType::Target || type == GoalType::Sequentially)
        initGoalTarget(0);
    if (Label* text = levelText.Get()) {
        text->SetText(flow != nullptr && flow->GetLevelData()
                          ? "Level " + std::to_string(flow->GetLevelData()->Id())
                          : std::string("Level"));
        // Up to "Level 99" fits its plate at full size; longer numbers shrink so they stay off the heart.
        constexpr float kLevelFontSize = 42.0f;
        constexpr float kFullSizeChars = 8.0f;
        // "Level 99" is 8 characters and keeps size 42; "Level 100" has 9 and gets 42 * 8 / 9,
        // about 37.3. The text is at least "Level", so the division is never by zero.
        text->fontSize =
            kLevelFontSize * std::min(1.0f, kFullSizeChars / static_cast<float>(text->Text().size()));
    }
    showBars(false);
    // Set before OnCueRestChange runs below, which then finds no difference and draws the heart at
    // rest; otherwise entering a level could play the gain pop or the lost-heart sound.
    cueRest = flow != nullptr ? flow->CueRest() : 0;
    if (Label* text = cueRestText.Get())
        text->SetText(std::to_string(cueRest));
    OnCueMarkChange();
    listen();
    OnCueRestChange();
    OnCueCompleteChange();
    UIBase::OnEnter();
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        // Stops the one-second hold that OnExit may have left on this group; if it ended after a
        // re-entry, it would run the base exit on the open screen.
        engine::Tweens::Kill(group->GetGameObject());
        group->alpha = 1.0f;
    }
    SetInput(true);
}

void InGame::OnPause() {
    if (GameManager* flow = GameManager::Instance())
        flow->InGameStateChange(true);
    UIBase::OnPause();
}

void InGame::OnResume() {
    if (GameManager* flow = GameManager::Instance())
        flow->InGameStateChange(false);
    UIBase::OnResume();
}

void InGame::OnExit() {
    // The listeners go first, so events during the second that the screen stays up no longer
    // redraw it or play its sounds.
    unlisten();
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    SetInput(false);
    if (group == nullptr) {
        UIBase::OnExit();
        return;
    }
    engine::Tweens::Kill(group->GetGameObject());
    // The table screen stays for one more second under what replaces it.
    engine::Ref<InGame> self = this;
    // OnEnter already set the group to alpha 1, so this fade changes nothing visible and serves to
    // time the delay before the base exit. Without a group there is nothing to run it on, and the
    // exit above is immediate.
    UITweens::Fade(*group, 1.0f, 1.0f).OnComplete([self] {
        if (InGame* screen = self.Get())
            screen->UIBase::OnExit();
    });
}

void InGame::OnDestroy() {
    // After OnExit this does nothing, since unlisten clears the pointers it tests; it matters for
    // a screen destroyed while still open.
    unlisten();
}

void InGame::listen() {
    // Dropping the old subscriptions first keeps a second OnEnter from hearing each event twice.
    unlisten();
    GameManager* flow = GameManager::Instance();
    if (flow == nullptr)
        return;
    engine::Ref<InGame> self = this;
    if ((m_rest = flow->cueRestChangeSO) != nullptr)
        m_restListener = m_rest->OnEventRaised.Add(
            [self] {
                if (InGame* s = self.Get())
                    s->OnCueRestChange();
            },
            this);
    if ((m_goal = flow->cueCompleteChangeSO) != nullptr)
        m_goalListener = m_goal->OnEventRaised.Add(
            [self] {
                if (InGame* s = self.Get())
                    s->OnCueCompleteChange();
            },
            this);
    cueMarkChannel.Bind(EventManager::kCueMarkChangeChannel);
    if ((m_mark = cueMarkChannel.Get()) != nullptr)
        m_markListener = m_mark->OnEventRaised.Add(
            [self] {
                if (InGame* s = self.Get())
                    s->OnCueMarkChange();
            },
            this);
    if ((m_item = flow->inGameItemShowSO) != nullptr)
        m_itemListener = m_item->OnEventRaised.Add(
            [self](bool show) {
                if (InGame* s = self.Get())
                    s->OnItemShowChange(show);
            },
            this);
}

void InGame::unlisten() {
    // The pointers saved in listen are used, not GameManager's present ones, so each id goes back
    // to the channel that issued it. The channels have to stay alive until this has run.
    if (m_rest != nullptr)
        m_rest->OnEventRaised.Remove(m_restListener);
    if (m_goal != nullptr)
        m_goal->OnEventRaised.Remove(m_goalListener);
    if (m_item != nullptr)
        m_item->OnEventRaised.Remove(m_itemListener);
    if (m_mark != nullptr)
        m_mark->OnEventRaised.Remove(m_markListener);
    m_mark = nullptr;
    m_markListener = 0;
    m_rest = m_goal = nullptr;
    m_item = nullptr;
    m_restListener = m_goalListener = m_itemListener = 0;
}

void InGame::OnCueRestChange() {
    const GameManager* flow = GameManager::Instance();
    const int n = flow != nullptr ? flow->CueRest() : 0;
    RectNode* heart = cueRestHeart.Get();
    if (heart != nullptr)
        engine::Tweens::Kill(heart->GetTransform());
    // The change is judged against the count last shown: 3 to 4 snaps the heart to 1.35 and
    // settles it to 1, while 3 to 2 snaps it to 0.75 and settles it to 1 with the lost-heart
    // sound. An equal count, as on entering, puts it at rest with no tween.
    if (n == cueRest) {
        cueRestState = "Lives";
        cueRestStateTime = 1.0f;
        if (heart != nullptr)
            heart->GetTransform().SetLocalScale(glm::vec3(1.0f));
    } else if (n > cueRest) {
        cueRestState = "Lives";
        cueRestStateTime = 0.0f;
        ++cueRestAddPlays;
        if (heart != nullptr) {
            heart->GetTransform().SetLocalScale(glm::vec3(1.35f));
            engine::Tweens::Scale(heart->GetTransform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
        }
    } else {
        cueRestState = "BrokenLives";
        cueRestStateTime = 0.0f;
        if (heart != nullptr) {
            heart->GetTransform().SetLocalScale(glm::vec3(0.75f));
            engine::Tweens::Scale(heart->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlaySFXLoseHeart();
    }
    cueRest = n;
    if (Label* text = cueRestText.Get())
        text->SetText(std::to_string(n));
}

void InGame::OnCueCompleteChange() {
    const GameManager* flow = GameManager::Instance();
    if (flow == nullptr)
        return;
    const int done = flow->GoalComplete();
    if (aimStep == done)
        return;
    if (Label* text = completeText.Get())
        text->SetText(std::to_string(done) + "/" + std::to_string(flow->GoalNumber()));
    // The aim is the index of the goal to show next and stops at the last one: with 2 of 5 done it
    // is 2, and with 5 of 5 the label reads 5/5 while the aim stays 4.
    aimStep = std::min(done, flow->GoalNumber() - 1);
    if (flow->GetGoalType() == GoalType::Sequentially) {
        // A step already playing carries on to the new aim when it ends.
        if (!m_stepping)
            changeGoalStep();
    } else {
        // Other goal types have no step animation, so the shown step follows the aim at once.
        goalStep = aimStep;
    }
}

engine::ui::Image* InGame::SequenceIcon(int index) const {
    RectNode* seq = sequenceTrans.Get();
    if (seq == nullptr)
        return nullptr;
    // Looked up by sibling place on every call, because changeGoalStep swaps the two icons'
    // places; a kept pointer would name the wrong role after a step.
    engine::Transform& box = seq->GetTransform();
    if (index < 0 || index >= static_cast<int>(box.ChildCount()))
        return nullptr;
    return box.GetChild(static_cast<std::size_t>(index)).GetGameObject().GetComponent<Image>();
}

void InGame::initGoalTarget(int step) {
    const GameManager* flow = GameManager::Instance();
    const GoalType type = flow != nullptr ? flow->GetGoalType() : GoalType::Normal;
    if (type == GoalType::Sequentially) {
        Image* next = SequenceIcon(0);
        Image* current = SequenceIcon(1);
        if (next == nullptr || current == nullptr)
            return;
        GoalWidget::FillSequence(*next, *current, billardIconSpriteSet, goalQueue, step);
    } else if (type == GoalType::Target) {
        if (Image* image = targetIcon.Get())
            GoalWidget::SetIcon(*image, billardIconSpriteSet, goalQueue, 0);
    }
}

void InGame::changeGoalStep() {
    Image* next = SequenceIcon(0);
    Image* current = SequenceIcon(1);
    // The chain ends here once the shown step has caught up with the aim, or when an icon is
    // missing. Clearing m_stepping lets the next OnCueCompleteChange start a new chain; left set,
    // it would block later steps until the next OnEnter.
    if (goalStep == aimStep || next == nullptr || current == nullptr) {
        m_stepping = false;
        return;
    }
    m_stepping = true;
    ++goalStepsPlayed;
    engine::Ref<InGame> self = this;
    engine::Ref<Image> nextRef = next;
    // Runs at the end of each step: it swaps the icons' roles by moving the old next ball to the
    // last place, redraws both at rest for goalStep, then calls changeGoalStep again. From
    // goalStep 0 to aimStep 2 that makes two steps of 0.2 seconds each.
    auto done = [self, nextRef] {
        InGame* screen = self.Get();
        if (screen == nullptr)
            return;
        if (Image* moved = nextRef.Get())
            moved->GetTransform().SetAsLastSibling();
        screen->initGoalTarget(screen->goalStep);
        screen->changeGoalStep();
    };
    RectNode* nextNode = next->GetGameObject().GetComponent<RectNode>();
    RectNode* currentNode = current->GetGameObject().GetComponent<RectNode>();
    if (aimStep > goalStep) {
        ++goalStep;
        // A blank next ball has no sprite and alpha 0, so it is moved but not faded in.
        if (!next->sprite->empty())
            UITweens::Fade(*next, 1.0f, 0.2f);
        UITweens::AnchorPos(*nextNode, {0, 0}, 0.2f);
        // The completion hangs on the 0.2 second scale tween because none of the step's other
        // tweens is set to last longer, so the redraw comes after the whole movement.
        engine::Tweens::Scale(next->GetTransform(), 1.0f, 0.2f).OnComplete(done);
        UITweens::Fade(*current, 0.0f, 0.1f);
    } else {
        // Going back, the current ball slides out to the waiting place while the next one fades.
        // The faded icon then takes the current role in done, where FillSequence centres it and
        // gives it the earlier ball's picture.
        --goalStep;
        if (!next->sprite->empty())
            UITweens::Fade(*next, 0.0f, 0.2f);
        UITweens::AnchorPos(*currentNode, {kNextIconX, 0}, 0.2f);
        engine::Tweens::Scale(current->GetTransform(), kNextIconScale, 0.2f).OnComplete(done);
    }
}

void InGame::showBars(bool animated) {
    // Set at the start of the fade, not at its end, so a hide request arriving midway is not taken
    // for a repeat. BarsSettled tells when the showing is over.
    isItemShowed = true;
    for (engine::Ref<engine::ui::CanvasGroup> ref : {bottomGroup, rotateStripGroup, rightGroup})
        if (engine::ui::CanvasGroup* group = ref.Get()) {
            // A hide still fading or waiting in its 0.3 second delay is dropped. Input comes back
            // at once, before the bars are fully visible.
            engine::Tweens::Kill(group->GetGameObject());
            group->interactable = true;
            group->blocksRaycasts = true;
            if (animated)
                UITweens::Fade(*group, 1.0f, 0.5f);
            else
                group->alpha = 1.0f;
        }
    if (RectNode* right = rightTrans.Get()) {
        if (animated) {
            // Hiding only fades the bar and leaves it in place, so the slide has to be given its
            // starting point here.
            right->SetAnchoredPosition(kRightOff);
            UITweens::AnchorPos(*right, kRightShown, 0.5f);
        } else {
            right->SetAnchoredPosition(kRightShown);
        }
    }
    if (ShotControls* shot = controls.Get()) {
        if (PowerSlider* power = shot->Power())
            power->InitStatus();
        if (DragHitPoint* pad = shot->HitPoint())
            pad->ResetPoint();
    }
    if (Image* image = pauseImage.Get())
        TweenGrey(*image, 1.0f, animated ? 0.2f : 0.0f);
    if (engine::ui::Button* b = pauseBtn.Get())
        b->SetInteractable(true);
}

bool InGame::BarsSettled() const {
    if (!isItemShowed)
        return false;
    const engine::ui::CanvasGroup* group = rightGroup.Get();
    const RectNode* right = rightTrans.Get();
    // Only the right bar is tested: it both slides and fades, and the other bars start with it and
    // take the same half second. A missing part counts as settled.
    return (group == nullptr || group->alpha >= 1.0f) &&
           (right == nullptr || right->AnchoredPosition() == kRightShown);
}

void InGame::OnItemShowChange(bool show) {
    if (show == isItemShowed)
        return;
    if (show) {
        showBars(true);
        return;
    }
    isItemShowed = false;
    for (engine::Ref<engine::ui::CanvasGroup> ref : {bottomGroup, rotateStripGroup, rightGroup})
        if (engine::ui::CanvasGroup* group = ref.Get()) {
            // Clicks stop at once, while the fade starts after 0.3 seconds and ends after 0.6.
            // Showing again within that time kills the tween, so the bars need not have vanished
            // first.
            engine::Tweens::Kill(group->GetGameObject());
            group->interactable = false;
            group->blocksRaycasts = false;
            UITweens::Fade(*group, 0.0f, 0.3f).SetDelay(0.3f);
        }
    if (Image* image = pauseImage.Get())
        TweenGrey(*image, 0.0f, 0.2f);
    if (engine::ui::Button* b = pauseBtn.Get())
        b->SetInteractable(false);
}

void InGame::OnInGamePauseBtnClick() {
    const GameManager* flow = GameManager::Instance();
    if (flow == nullptr || !flow->IsPlayerTime())
        return;
    Click();
    if (UIManager* screens = UIManager::Instance())
        screens->ShowPopUp(UIType::InGamePause);
}

void InGame::OnCueChangeBtnClick() {
    const GameManager* flow = GameManager::Instance();
    if (flow == nullptr || !flow->IsPlayerTime())
        return;
    Click();
    if (UIManager* screens = UIManager::Instance())
        screens->ShowPopUp(UIType::CueChangePopUp);
}

void InGame::OnCueMarkChange() {
    if (GameObject* badge = tipGo.Get())
        badge->SetActive(ApplicationModel::HasMarkedCue());
}

// ---------------------------------------------------------------------------------------------------------

InGame* InGame::Build(GameObject& canvasRoot) {
    RectNode* root = Stretched("InGame", canvasRoot);
    GameObject& rootObject = root->GetGameObject();
    rootObject.AddComponent<engine::ui::CanvasGroup>();
    auto* screen = rootObject.AddComponent<InGame>();
    screen->billardIconSpriteSet = BillardIconSpriteSet::Default();

    // The shot controls, stretched over the screen, under the bars; their right bar fades as one.
    if (GameObject* shot = engine::Templates::Instantiate(ShotControls::kTemplatePath, &rootObject)) {
        // Without the template the screen is still built; the controls, right bar and strip
        // references then stay empty, which is why their users test them first.
        screen->controls = shot->GetComponent<ShotControls>();
        for (std::size_t i = 0; i < shot->GetTransform().ChildCount(); ++i) {
            GameObject& child = shot->GetTransform().GetChild(i).GetGameObject();
            if (child.Name() == "RightBar") {
                // The power slider and the pad button slide and fade as the right bar.
                screen->rightTrans = child.GetComponent<RectNode>();
                screen->rightGroup = child.GetComponent<engine::ui::CanvasGroup>();
                if (!screen->rightGroup)
                    screen->rightGroup = child.AddComponent<engine::ui::CanvasGroup>();
            } else if (child.Name() == "RotateStrip") {
                // The fine-rotation strip sits by the prop buttons; its parts keep their places inside it
                // as it is re-pivoted and resized.
                auto* strip = child.GetComponent<RectNode>();
                // The strip is taken out of the list, as only the parts inside it are to be
                // restored. Their parent rects are remembered before the anchors, pivot and size
                // change and the positions reapplied after; reapplying earlier would work from a
                // half-changed parent.
                std::vector<RectNode*> parts = child.GetComponentsInChildren<RectNode>(true);
                std::erase(parts, strip);
                for (RectNode* part : parts)
                    part->RememberParentRect();
                strip->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                strip->SetPivot({0.5f, 0.5f});
                strip->SetSizeDelta(kStripSize);
                strip->SetAnchoredPosition({0.0f, RotateStripY()});
                for (RectNode* part : parts)
                    part->ReapplyAnchoredPosition();
                screen->rotateStripTrans = strip;
                screen->rotateStripGroup = child.GetComponent<engine::ui::CanvasGroup>();
                if (!screen->rotateStripGroup)
                    screen->rotateStripGroup = child.AddComponent<engine::ui::CanvasGroup>();
            }
        }
    }

    // Top bar: pause and level on the left, the shots heart and the coins in the middle, the goal on the
    // right.
    RectNode* top =
        Node("TopBar", rootObject, {1060, kTopBarHeight}, {0, IngamePositionCalculator::GetFixedTopY()});
    screen->topRectRrans = top;
    GameObject& bar = top->GetGameObject();
    Image* plate = Picture("Plate", bar, "Art/ui/panel_dark", {1060, kTopBarHeight}, {0, 0});
    plate->type = engine::ui::ImageType::Sliced;
    plate->border = {48, 48, 48, 48};

    Image* pause = Picture("Pause", bar, "Art/ui/circle_button", {130, 130}, {-455, 0});
    Picture("Icon", pause->GetGameObject(), "Art/icon/pause", {70, 70}, {0, 2});
    screen->pauseImage = pause;
    screen->pauseBtn = pause->GetGameObject().AddComponent<engine::ui::Button>();
    engine::Ref<InGame> self = screen;
    screen->pauseBtn->onClick.Add([self] {
        if (InGame* s = self.Get())
            s->OnInGamePauseBtnClick();
    });
    screen->levelText = Text(bar, "Level", 42, {170, 64}, {-295, 38});

    // The goal widget and the goals-done count beneath it.
    const GoalWidget goal = GoalWidget::Build(bar, {360, 0});
    screen->goalTrans = goal.root;
    screen->sequenceTrans = goal.sequence;
    screen->targetIcon = goal.target;
    Image* countPlate = Picture("Count", bar, "Art/ui/round_dark", {140, 62}, {-295, -38});
    screen->completeText = Text(countPlate->GetGameObject(), "0/0", 40, {150, 62});

    Image* heart = Picture("Shots", bar, "Art/icon/heart", {120, 110}, {-150, 0});
    screen->cueRestHeart = heart->GetGameObject().GetComponent<RectNode>();
    screen->cueRestText = Text(heart->GetGameObject(), "0", 56, {120, 90}, {0, 4});

    HeadCoin::Build(bar, {70, 0});

    // Bottom bar: the props at their slots.
    RectNode* bottom =
        Node("BottomBar", rootObject, {1080, 200}, {0, IngamePositionCalculator::GetFixedBottomY()});
    screen->bottomRectTrans = bottom;
    screen->bottomGroup = bottom->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    // Matched to kPropSlots by index, so this order and the slots' order must change together, and
    // each slot needs an icon here.
    constexpr std::array<const char*, 3> icons{"Art/icon/hold", "Art/icon/aim", "Art/icon/undo"};
    for (std::size_t i = 0; i < IngamePositionCalculator::kPropSlots.size(); ++i) {
        const auto id = static_cast<std::int32_t>(IngamePositionCalculator::kPropSlots[i]);
        const float x = IngamePositionCalculator::kPropSlotX[i];
        Image* back = Picture("Prop", bottom->GetGameObject(), "Art/ui/circle_button",
                              glm::vec2(IngamePositionCalculator::kPropButtonSize), {x, 0});
        GameObject& go = back->GetGameObject();
        // Held inactive until its references are set: adding PropButton to an active object would
        // run OnEnable at once, with id, icon and labels still unset, and propInit would find
        // nothing to fill.
        go.SetActive(false);
        auto* prop = go.AddComponent<PropButton>();
        prop->id = id;
        prop->button = go.AddComponent<engine::ui::Button>();
        engine::Ref<PropButton> ref = prop;
        prop->button->onClick.Add([ref] {
            if (PropButton* b = ref.Get())
                b->OnPropBtnClick();
        });
        RectNode* normal = Node("Normal", go, glm::vec2(IngamePositionCalculator::kPropButtonSize), {0, 0});
        prop->normalGo = &normal->GetGameObject();
        prop->icon = Picture("Icon", normal->GetGameObject(), icons[i], {92, 92}, {0, 4});
        prop->badge = Picture("Badge", normal->GetGameObject(), "Art/ui/badge", {64, 64}, {54, 54});
        prop->numberText = Text(prop->badge->GetGameObject(), "0", 36, {64, 64});
        RectNode* locked = Node("Locked", go, glm::vec2(IngamePositionCalculator::kPropButtonSize), {0, 0});
        prop->lockGo = &locked->GetGameObject();
        Picture("Lock", locked->GetGameObject(), "Art/icon/lock", {80, 80}, {0, 12});
        prop->unLockText = Text(locked->GetGameObject(), "lv", 34, {140, 44}, {0, -46});
        go.SetActive(true);
        if (id == kAimProp) {
            auto* special = go.AddComponent<EndlessGuidlineButtonSpecialShow>();
            special->icon = prop->icon;
        }
        screen->propButtons.emplace_back(prop);
    }

    // The cue button in the free slot at the end of the bar, with its "new" badge.
    Image* cue = Picture("CueChange", bottom->GetGameObject(), "Art/ui/circle_button",
                         glm::vec2(IngamePositionCalculator::kPropButtonSize), {300, 0});
    Picture("Icon", cue->GetGameObject(), "Art/icon/cue", {92, 92}, {0, 4});
    screen->cueChangeBtn = cue->GetGameObject().AddComponent<engine::ui::Button>();
    screen->cueChangeBtn->onClick.Add([self] {
        if (InGame* s = self.Get())
            s->OnCueChangeBtnClick();
    });
    Image* tip = Picture("New", cue->GetGameObject(), "Art/ui/badge", {84, 56}, {50, 58});
    Text(tip->GetGameObject(), "new", 28, {84, 56});
    screen->tipGo = &tip->GetGameObject();
    // Hidden until OnCueMarkChange, called from OnEnter, asks whether a cue is marked.
    tip->GetGameObject().SetActive(false);
    return screen;
}

} // namespace game

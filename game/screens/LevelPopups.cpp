/*
 * Builds and drives the popups shown around a level: the goal popup before it, the pause popup,
 * and the confirmation that lists what quitting or restarting costs. Each popup is built once and
 * reused, so OnEnter refreshes its texts, rows and flags, and frees the press lock that the last
 * closing button left taken. Button handlers take that lock, set the flag that chooses the exit
 * style, pop the popup from the UIManager stack and then tell GameManager what to do. The builders
 * and the OnEnter methods are tied together by child order, because rows and icons are found by
 * index.
 */
#include "game/screens/LevelPopups.h"

#include "game/billiards/TableEffects.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/KLOVADCustom.h"
#include "game/levels/LifeCalculater.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiBuild.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};
constexpr engine::render::Color kLossRed{0.86f, 0.2f, 0.18f, 1.0f};
// Distance of each loss row from the middle when both show. The plus sign uses the same value
// negated inside the goal row, which puts it at 170 - 170 = 0, midway between the rows.
constexpr float kLossRowX = 170.0f;

void ClickSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayUIButtonClick();
}

/// The in-game music, once a level starts from a popup.
void InGameMusic() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        audio->ChangeMusic(true);
        audio->PlayDelayMusic();
    }
}

void PopTop() {
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
}

// Accepts a null parent and an index past the end, answering null for both, so lookups can be
// chained and tested once at the end of the chain.
GameObject* ChildAt(GameObject* parent, std::size_t index) {
    if (parent == nullptr)
        return nullptr;
    const engine::Transform& t = parent->GetTransform();
    return index < t.ChildCount() ? &t.GetChild(index).GetGameObject() : nullptr;
}

using uibuild::Node;
using uibuild::Picture;
using uibuild::Text;

// A sliced picture keeps its 48-unit edges unstretched at whatever size it is given. PopupRoot
// widens the border to 64 for the panel itself.
Image* Plate(const std::string& name, GameObject& parent, const char* sprite, glm::vec2 size, glm::vec2 at) {
    Image* image = Picture(name, parent, sprite, size, at);
    image->type = engine::ui::ImageType::Sliced;
    image->border = {48, 48, 48, 48};
    return image;
}

// The button sits on the picture's own object, so the picture's area is what gets pressed.
engine::ui::Button* Clickable(Image& image, std::function<void()> onClick) {
    auto* button = image.GetGameObject().AddComponent<engine::ui::Button>();
    button->onClick.Add(std::move(onClick));
    return button;
}

/// A button picture with a label (and an icon left of the label when given).
Image* LabelledButton(const std::string& name, GameObject& parent, const char* sprite, glm::vec2 size,
                      glm::vec2 at, const std::string& text, const char* icon,
                      std::function<void()> onClick) {
    // For a 560-wide button with an icon, the icon lands at x = -280 + 80 = -200 and the label is
    // 560 - 60 - 40 = 460 wide, shifted right by 40. Without an icon the label is 500 wide and
    // centred. The icon is added before the label, so it is child 0; BuildBefore relies on that to
    // move it.
    Image* image = Picture(name, parent, sprite, size, at);
    Clickable(*image, std::move(onClick));
    const float textX = icon != nullptr ? 40.0f : 0.0f;
    if (icon != nullptr)
        Picture("Icon", image->GetGameObject(), icon, {84, 84}, {-size.x / 2.0f + 80.0f, 10});
    Label* label =
        Text(image->GetGameObject(), text, 60, {size.x - 60.0f - textX, size.y * 0.7f}, {textX, 10});
    label->bold = true;
    return image;
}

/// The dimmed root of a popup with its canvas group, the screen component and its panel.
template <typename Screen>
Screen* PopupRoot(GameObject& canvasRoot, const std::string& name, glm::vec2 panelSize, GameObject*& panel) {
    // Anchors at opposite corners with a zero size delta stretch the root over the whole canvas,
    // so the dimming colour covers everything behind the panel. Screen must have a bgTrans member,
    // and the panel is also handed back through the reference so the builder can fill it.
    GameObject* go = GameObject::Create(name, &canvasRoot);
    auto* root = go->AddComponent<RectNode>();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    go->AddComponent<Image>()->color = UIAnimation::showColor;
    go->AddComponent<engine::ui::CanvasGroup>();
    auto* screen = go->AddComponent<Screen>();
    panel = &Plate("Panel", *go, "Art/ui/panel", panelSize, {0, 0})->GetGameObject();
    panel->GetComponent<Image>()->border = {64, 64, 64, 64};
    screen->bgTrans = panel;
    return screen;
}

/// The ribbon title over a panel's top edge; answers its label.
Label* Ribbon(GameObject& panel, float panelHeight, const std::string& title) {
    // Centred on the top edge: for a 1040-high panel y is 520, so half of the 150-high ribbon
    // stands above the panel.
    Image* ribbon = Picture("Ribbon", panel, "Art/ui/title_ribbon", {640, 150}, {0, panelHeight / 2.0f});
    Label* label = Text(ribbon->GetGameObject(), title, 64, {600, 110}, {0, 8});
    label->bold = true;
    return label;
}

/// The round close button at a panel's top-right corner.
void CloseButton(GameObject& panel, glm::vec2 panelSize, std::function<void()> onClick) {
    // The centre lies 50 units in from both edges: on an 860 by 1040 panel that is (380, 470),
    // which lets the 120-wide button stick out by 10.
    Image* close = Picture("Close", panel, "Art/ui/circle_button", {120, 120},
                           {panelSize.x / 2.0f - 50.0f, panelSize.y / 2.0f - 50.0f});
    Clickable(*close, std::move(onClick));
    Picture("Icon", close->GetGameObject(), "Art/icon/close", {64, 64}, {0, 3});
}

/// A sliding switch with its two fills and knob.
SoundToggle* Switch(GameObject& parent, glm::vec2 at) {
    // Only the parts are wired here; the on or off state is set by Init when the pause popup
    // opens. The knob is created last so that it is drawn above both fills.
    constexpr glm::vec2 kSize{200, 90};
    RectNode* node = Node("Switch", parent, kSize, at);
    GameObject& go = node->GetGameObject();
    auto* toggle = go.AddComponent<SoundToggle>();
    toggle->changeX = 55.0f;
    // The off track lies under the whole switch; the on fill grows over it from the left.
    Image* off = Plate("Off", go, "Art/ui/bar_track", kSize, {0, 0});
    Image* on = Plate("On", go, "Art/ui/bar_fill", kSize, {0, 0});
    on->type = engine::ui::ImageType::Filled;
    toggle->enableImage = on;
    toggle->disableImage = off;
    Image* knob = Picture("Knob", go, "Art/ui/slider_knob", {84, 84}, {0, 0});
    toggle->toggleTrans = knob->GetGameObject().GetComponent<RectNode>();
    return toggle;
}

/// A popup covered while its entrance still plays would get its input back when the entrance ends: the
/// entrance is finished at once, then the base pause switches input off.
void FinishEntrance(engine::ui::CanvasGroup* group, GameObject* box) {
    // The entrance has two tween targets, the canvas group's object and the panel's transform, so
    // each is ended separately.
    if (group != nullptr)
        engine::Tweens::Kill(group->GetGameObject(), true);
    if (box != nullptr)
        engine::Tweens::Kill(box->GetTransform(), true);
}

/// A popup opens drawn (and hit) over the screen it covers, whatever order the canvas was built in.
void RiseOver(GameObject& popup) {
    // Sibling order only compares within one parent, so a popup under another parent is left
    // alone. With this popup at index 2 and the covered screen at 5, it moves to 5 and the covered
    // screen slips down to 4. A popup already above stays where it is. Nothing happens when the
    // stack is empty or the popup itself is on top.
    const UIManager* screens = UIManager::Instance();
    const UIBase* below = screens != nullptr ? screens->Top() : nullptr;
    if (below == nullptr || &below->GetGameObject() == &popup)
        return;
    engine::Transform& own = popup.GetTransform();
    const engine::Transform& other = below->GetGameObject().GetTransform();
    if (own.Parent() == other.Parent() && own.SiblingIndex() < other.SiblingIndex())
        own.SetSiblingIndex(other.SiblingIndex());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

void GameBeforePopUp::OnEnter() {
    // The closing buttons never give the lock back themselves; without this release the buttons
    // would stay dead from the second opening on.
    m_press.Release();
    RiseOver(GetGameObject());
    const GameManager* flow = GameManager::Instance();
    // No game flow gives an empty level. The popup still opens then, with a bare "LEVEL" title and
    // no goal hint, and the goal row keeps what it showed before.
    levelData = flow != nullptr ? flow->GetLevelData() : std::nullopt;
    if (Label* label = levelText.Get())
        label->SetText("LEVEL" + (levelData ? std::to_string(levelData->Id()) : std::string()));
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});

    // The goal row.
    if (GameObject* hint = pocketTypeTrans.Get())
        hint->SetActive(levelData && levelData->NeedGoalPocket());
    if (levelData) {
        // The goal type doubles as the index into goalTypeSprites and goalStrs. A value outside
        // their three entries leaves the picture and text unchanged instead of reading past the
        // end.
        const auto goal = static_cast<std::size_t>(levelData->GoalType());
        const auto sequence = levelData->GetBillardSequence();
        const int balls = sequence ? static_cast<int>(sequence->size()) : 0;
        GameObject* typeImage = ChildAt(billardTypeTrans.Get(), 0);
        if (typeImage != nullptr && goal < goalTypeSprites.size())
            if (Image* image = typeImage->GetComponent<Image>())
                image->sprite = goalTypeSprites[goal];
        if (GameObject* ball = ChildAt(typeImage, 0)) {
            // The ball icon belongs to the Target goal only and takes the colour of the first ball
            // in the sequence. The non-empty test here is what makes the front() call below valid.
            const bool target = levelData->GoalType() == GoalType::Target && sequence && !sequence->empty();
            ball->SetActive(target);
            if (target)
                if (Image* icon = ball->GetComponent<Image>())
                    icon->color = TableEffects::Instance().GetColorByBillardNumber(sequence->front().number);
        }
        // The format string is picked at run time, so fmt cannot check it while compiling, and a
        // malformed one would throw. With 4 balls, "Balls to pot: {}" becomes "Balls to pot: 4".
        if (GameObject* text = ChildAt(billardTypeTrans.Get(), 1))
            if (Label* label = text->GetComponent<Label>(); label != nullptr && goal < goalStrs.size())
                label->SetText(fmt::format(fmt::runtime(goalStrs[goal]), balls));
    }
    if (EndlessGuidLineButton* video = endlessGuidLineButton.Get())
        video->Init(ad_position);
    UIBase::OnEnter();
}

void GameBeforePopUp::OnPause() {
    FinishEntrance(_canvasGroup.Get(), bgTrans.Get());
    UIBase::OnPause();
}

void GameBeforePopUp::OnExit() {
    PopUpHideThenExit(bgTrans.Get());
}

void GameBeforePopUp::OnBackBtnClick() {
    // The lock stays taken after a successful press, so further taps are ignored while the popup
    // plays its exit. The next OnEnter frees it.
    if (!m_press.TryLock())
        return;
    PopTop();
    ClickSound();
}

void GameBeforePopUp::startLevel(bool endlessGuidLine) {
    // Popping comes first because PopTop removes whatever is on top: after GameStart that could be
    // a screen the level opened rather than this popup.
    PopTop();
    if (GameManager* flow = GameManager::Instance())
        flow->GameStart(endlessGuidLine);
    InGameMusic();
}

void GameBeforePopUp::OnGameStartBtnClick() {
    if (!m_press.TryLock())
        return;
    startLevel(false);
    ClickSound();
}

void GameBeforePopUp::OnADGameStartBtnClick() {
    if (!m_press.TryLock())
        return;
    // The lock goes along as a member pointer, because the popup stays open while the video is
    // being offered and this method does not free the lock itself. The level starts only from the
    // callback, this time with the long guide line.
    ShowRewardForPress<GameBeforePopUp>(*this, &GameBeforePopUp::m_press, ad_position,
                                        [](GameBeforePopUp& popup) { popup.startLevel(true); });
    ClickSound();
}

// ---------------------------------------------------------------------------------------------------------

void InGameSettingPopUp::OnEnter() {
    m_press.Release();
    RiseOver(GetGameObject());
    // A retry leaves this false, and the popup object is reused, so it has to be restored on each
    // opening.
    animHide = true;
    // Both switches are set again from the stored settings at each opening, so a change made
    // elsewhere in between is picked up.
    if (SoundToggle* toggle = sfxToggle.Get())
        toggle->Init(ApplicationModel::IsSFXOn());
    if (SoundToggle* toggle = musicToggle.Get())
        toggle->Init(ApplicationModel::IsMusicOn());
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    UIBase::OnEnter();
}

void InGameSettingPopUp::OnPause() {
    FinishEntrance(_canvasGroup.Get(), bgTrans.Get());
    UIBase::OnPause();
}

void InGameSettingPopUp::OnExit() {
    // Retry takes this way out: the base exit runs at once, with no tween to wait for while the
    // level restarts.
    if (!animHide) {
        UIBase::OnExit();
        return;
    }
    PopUpHideThenExit(bgTrans.Get());
}

void InGameSettingPopUp::OnBackBtnClick() {
    if (!m_press.TryLock())
        return;
    // Set before the pop, since OnExit reads it to choose the way out. The same order holds in the
    // quit and retry handlers.
    animHide = true;
    PopTop();
    ClickSound();
}

void InGameSettingPopUp::OnSoundBtnClick(int type) {
    // Takes no press lock, because the popup stays open and a switch may be tapped again and
    // again. The new value goes to the stored setting first, then to the player and the switch; a
    // missing player or switch does not stop the setting from changing.
    AudioPlayer* audio = AudioPlayer::Instance();
    if (type == 0) {
        const bool on = !ApplicationModel::IsSFXOn();
        ApplicationModel::SetSFXOn(on);
        if (audio != nullptr)
            audio->SetSFX(on);
        if (SoundToggle* toggle = sfxToggle.Get())
            toggle->Set(on);
    } else {
        const bool on = !ApplicationModel::IsMusicOn();
        ApplicationModel::SetMusicOn(on);
        if (audio != nullptr)
            audio->SetMusic(on);
        if (SoundToggle* toggle = musicToggle.Get())
            toggle->Set(on);
    }
    // Asked for after the change, so the click is played under the new sound setting.
    ClickSound();
}

void InGameSettingPopUp::OnExitBtnClick() {
    if (!m_press.TryLock())
        return;
    animHide = true;
    PopTop();
    // The popup has left the stack before the game flow takes over, so the flow does not find it
    // on top.
    if (GameManager* flow = GameManager::Instance())
        flow->GameQuitInit();
    ClickSound();
}

void InGameSettingPopUp::OnRetryBtnClick() {
    if (!m_press.TryLock())
        return;
    animHide = false;
    PopTop();
    if (GameManager* flow = GameManager::Instance())
        flow->GameRestart();
    ClickSound();
}

// ---------------------------------------------------------------------------------------------------------

QuitLoss QuitLoss::Now() {
    QuitLoss loss;
    // Without a game flow the defaults stand, 0 goals and no life, for which Any() answers false.
    if (const GameManager* flow = GameManager::Instance()) {
        loss.goals = flow->GetGoalStep();
        loss.life = flow->NeedReduceLife();
    }
    return loss;
}

void QuitConfirmPopUp::OnEnter() {
    m_press.Release();
    RiseOver(GetGameObject());
    // The popup is reused, and a confirmed quit leaves this true; without the reset, closing it
    // next time would fade instead of popping out.
    fadeHide = false;
    const UIManager* screens = UIManager::Instance();
    // Read from the manager on each opening and kept, so that the button text and the action in
    // OnQuitBtnClick agree.
    quitType = screens != nullptr ? screens->QuitType() : 0;
    if (Label* label = btnText.Get())
        label->SetText(quitType != 0 ? "Restart" : "Quit");
    if (Label* label = starText.Get())
        label->SetText("-" + std::to_string(loss.goals));
    // Rows are reached by position: child 0 of the loss panel, then 0 for the life and 1 for the
    // goal balls. If one is missing, ChildAt answers null and the steps that use it are skipped.
    GameObject* rows = ChildAt(innerTrans.Get(), 0);
    if (GameObject* lifeRow = ChildAt(rows, 0))
        lifeRow->SetActive(loss.life);
    GameObject* goalRow = ChildAt(rows, 1);
    if (goalRow != nullptr)
        goalRow->SetActive(loss.goals > 0);
    // Side by side when both are lost, else the one row in the middle.
    const bool both = loss.life && loss.goals > 0;
    // Losing a life and 3 goal balls puts the rows at -170 and 170. Losing only one of the two
    // puts its row at 0; the hidden row is moved there too, which does not show.
    for (std::size_t i = 0; i < 2; ++i)
        if (GameObject* row = ChildAt(rows, i))
            if (auto* node = row->GetComponent<RectNode>())
                node->SetAnchoredPosition({both ? (i == 0 ? -kLossRowX : kLossRowX) : 0.0f, 0.0f});
    // This child is the plus sign. It needs no test for goals, because it sits inside the goal row
    // and is hidden together with it.
    if (GameObject* lifeMark = ChildAt(goalRow, 3))
        lifeMark->SetActive(loss.life);
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    UIBase::OnEnter();
}

void QuitConfirmPopUp::OnPause() {
    FinishEntrance(_canvasGroup.Get(), bgTrans.Get());
    UIBase::OnPause();
}

void QuitConfirmPopUp::OnExit() {
    // The base exit has to wait for the tween, and the popup may be gone by then, so the callback
    // holds a Ref and checks it. The call is qualified with UIBase because a plain OnExit would
    // come back to this override and start the tween again.
    engine::Ref<QuitConfirmPopUp> self = this;
    auto done = [self] {
        if (QuitConfirmPopUp* popup = self.Get())
            popup->UIBase::OnExit();
    };
    // Only a confirmed quit or restart fades, in 0.1 s; the close button leaves the flag false and
    // gets the pop-out.
    if (fadeHide) {
        UIAnimation::FadeHide(_canvasGroup.Get(), done, 0.1f);
        return;
    }
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleHide(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, done,
                                0.0f);
}

void QuitConfirmPopUp::OnBackBtnClick() {
    if (!m_press.TryLock())
        return;
    PopTop();
    ClickSound();
}

void QuitConfirmPopUp::OnQuitBtnClick() {
    if (!m_press.TryLock())
        return;
    // Has to be set before PopUI, as OnExit reads it to choose the fade.
    fadeHide = true;
    engine::Log::Info("QuitAction type: {}", quitType);
    UIManager* screens = UIManager::Instance();
    GameManager* flow = GameManager::Instance();
    if (quitType != 0) {
        // The life check applies to a restart only; quitting for good goes ahead whatever the
        // number of lives.
        if (!LifeCalculater::CanReduceLife()) {
            // No life to spend on the restart: the lives refill opens over this popup.
            if (screens != nullptr)
                screens->ShowLifeSupplementPopup(2);
            // The popup is still open in this case, so the lock is given back here; otherwise its
            // buttons would not answer once the refill popup closes.
            m_press.Release();
        } else {
            // The pop comes before GameRestart so that it removes this popup and not a screen the
            // restart may put on the stack. Quitting below keeps the same order.
            if (screens != nullptr)
                screens->PopUI();
            if (flow != nullptr)
                flow->GameRestart();
        }
    } else {
        if (screens != nullptr)
            screens->PopUI();
        if (flow != nullptr)
            flow->GameQuitInit();
    }
    ClickSound();
}

// ---------------------------------------------------------------------------------------------------------

namespace {

GameBeforePopUp* BuildBefore(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{860, 1040};
    GameObject* panel = nullptr;
    auto* popup = PopupRoot<GameBeforePopUp>(canvasRoot, "GameBeforePopUp", kPanel, panel);
    popup->levelText = Ribbon(*panel, kPanel.y, "LEVEL");
    // The button handlers live as long as the buttons, so they capture a Ref and test it on each
    // press instead of keeping a raw pointer.
    engine::Ref<GameBeforePopUp> self = popup;
    CloseButton(*panel, kPanel, [self] {
        if (self)
            self->OnBackBtnClick();
    });

    // The goal, on a dark plate: the goal-type picture (with the target ball on it) and the goal text.
    Image* plate = Plate("Goal", *panel, "Art/ui/panel_dark", {700, 420}, {0, 170});
    Label* heading = Text(plate->GetGameObject(), "Goal", 52, {600, 80}, {0, 150});
    heading->bold = true;
    // OnEnter finds the parts of this row by index, so the order they are created in counts: the
    // goal picture first, with the ball as its own first child, and the goal text second.
    // Something new in the row has to come after these.
    RectNode* row = Node("GoalRow", plate->GetGameObject(), {660, 240}, {0, -10});
    popup->billardTypeTrans = &row->GetGameObject();
    Image* type = Picture("GoalType", row->GetGameObject(), "Art/icon/target", {150, 150}, {-220, 0});
    Image* ball = Picture("Ball", type->GetGameObject(), "Art/ui/dot", {96, 96}, {0, 0});
    Picture("Shade", ball->GetGameObject(), "Art/ball/ball_shade", {96, 96}, {0, 0});
    Picture("Shine", ball->GetGameObject(), "Art/ball/ball_highlight", {96, 96}, {0, 0});
    Label* goalText = Text(row->GetGameObject(), "", 50, {420, 200}, {90, 0});
    (void)goalText;
    // Both lists are indexed by the numeric value of GoalType, so their order must follow that
    // enum, and each text may use just the one number OnEnter passes in.
    popup->goalTypeSprites = {"Art/icon/target", "Art/icon/star", "Art/ui/round_dark"};
    popup->goalStrs = {"Balls to pot: {}", "Balls to pot in order: {}", "Target balls to pot: {}"};
    // The goal-pocket hint under the row.
    Image* hint = Picture("PocketHint", plate->GetGameObject(), "Art/fx/arrow", {70, 70}, {-230, -150});
    popup->pocketTypeTrans = &hint->GetGameObject();
    Label* hintText = Text(hint->GetGameObject(), "Into the marked pocket", 40, {460, 70}, {270, 0});
    hintText->color = engine::render::Color{1.0f, 0.85f, 0.3f, 1.0f};

    // The start buttons: the plain one takes the whole row unless the video one is offered.
    Image* play = LabelledButton("Play", *panel, "Art/ui/button_green", {560, 200}, {0, -290}, "Play",
                                 "Art/icon/play", [self] {
                                     if (self)
                                         self->OnGameStartBtnClick();
                                 });
    Image* video = LabelledButton("VideoPlay", *panel, "Art/ui/button_blue", {360, 200}, {190, -290}, "Guide",
                                  "Art/icon/video", [self] {
                                      if (self)
                                          self->OnADGameStartBtnClick();
                                  });
    // The play icon sits where it fits the button at both of its widths.
    if (GameObject* icon = ChildAt(&play->GetGameObject(), 0))
        icon->GetComponent<RectNode>()->SetAnchoredPosition({-110, 10});
    auto* endless = video->GetGameObject().AddComponent<EndlessGuidLineButton>();
    // Two layouts for the play button: 560 wide in the middle when it is alone, or 360 wide at
    // -190 next to the video button. In the second case the buttons cover -370 to -10 and 10 to
    // 370, leaving a gap of 20.
    endless->playBtnTrans = play->GetGameObject().GetComponent<RectNode>();
    endless->playBtnOriginSize = {560, 200};
    endless->playBtnOriginPosition = {0, -290};
    endless->playBtnSize = {360, 200};
    endless->playBtnPosition = {-190, -290};
    popup->endlessGuidLineButton = endless;
    return popup;
}

InGameSettingPopUp* BuildPause(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{820, 1100};
    GameObject* panel = nullptr;
    auto* popup = PopupRoot<InGameSettingPopUp>(canvasRoot, "InGameSettingPopUp", kPanel, panel);
    Ribbon(*panel, kPanel.y, "Paused");
    engine::Ref<InGameSettingPopUp> self = popup;
    CloseButton(*panel, kPanel, [self] {
        if (self)
            self->OnBackBtnClick();
    });

    // The two switches, each on a row with its icon; the whole row takes the tap.
    const auto switchRow = [&](const char* name, const char* icon, const char* text, float y, int type) {
        Image* rowImage = Plate(name, *panel, "Art/ui/panel_dark", {680, 150}, {0, y});
        // The enclosing lambda may capture by reference because it is used only during the build.
        // This one is kept by the button, so it takes copies of self and type.
        Clickable(*rowImage, [self, type] {
            if (self)
                self->OnSoundBtnClick(type);
        });
        Picture("Icon", rowImage->GetGameObject(), icon, {90, 90}, {-260, 0});
        Label* label = Text(rowImage->GetGameObject(), text, 52, {260, 90}, {-70, 0});
        label->bold = true;
        return Switch(rowImage->GetGameObject(), {200, 0});
    };
    // The last argument must match the test in OnSoundBtnClick: 0 is sound effects, anything else
    // is music.
    popup->sfxToggle = switchRow("Sound", "Art/icon/sound_on", "Sound", 290, 0);
    popup->musicToggle = switchRow("Music", "Art/icon/music_on", "Music", 110, 1);

    // Resume shares its handler with the close button: both just take the popup away and leave the
    // level as it is.
    LabelledButton("Resume", *panel, "Art/ui/button_green", {560, 170}, {0, -90}, "Resume", "Art/icon/play",
                   [self] {
                       if (self)
                           self->OnBackBtnClick();
                   });
    LabelledButton("Retry", *panel, "Art/ui/button_blue", {560, 170}, {0, -280}, "Retry", "Art/icon/restart",
                   [self] {
                       if (self)
                           self->OnRetryBtnClick();
                   });
    LabelledButton("Quit", *panel, "Art/ui/button_orange", {560, 170}, {0, -470}, "Quit", "Art/icon/home",
                   [self] {
                       if (self)
                           self->OnExitBtnClick();
                   });
    return popup;
}

QuitConfirmPopUp* BuildQuitConfirm(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{820, 900};
    GameObject* panel = nullptr;
    auto* popup = PopupRoot<QuitConfirmPopUp>(canvasRoot, "QuitConfirmPopUp", kPanel, panel);
    Ribbon(*panel, kPanel.y, "Are you sure?");
    engine::Ref<QuitConfirmPopUp> self = popup;
    CloseButton(*panel, kPanel, [self] {
        if (self)
            self->OnBackBtnClick();
    });
    Label* warning = Text(*panel, "You will lose:", 52, {700, 90}, {0, 260});
    warning->color = kInk;

    // The loss panel: rows under child 0.
    RectNode* inner = Node("Loss", *panel, {700, 340}, {0, 60});
    popup->innerTrans = &inner->GetGameObject();
    RectNode* rows = Node("Rows", inner->GetGameObject(), {700, 340}, {0, 0});
    // Row 0: a life.
    Image* lifeRow = Plate("LifeRow", rows->GetGameObject(), "Art/ui/panel_dark", {300, 240}, {-170, 0});
    Text(lifeRow->GetGameObject(), "Life", 36, {240, 50}, {0, 80});
    Picture("Heart", lifeRow->GetGameObject(), "Art/icon/heart", {110, 110}, {0, 5});
    Label* lifeText = Text(lifeRow->GetGameObject(), "-1", 56, {200, 70}, {0, -75});
    lifeText->color = kLossRed;
    lifeText->bold = true;
    // Row 1: the goal balls potted; its child 3 is the divider shown with the life row.
    Image* goalRow = Plate("GoalRow", rows->GetGameObject(), "Art/ui/panel_dark", {300, 240}, {170, 0});
    Text(goalRow->GetGameObject(), "Goal balls", 36, {240, 50}, {0, 80});
    Picture("Star", goalRow->GetGameObject(), "Art/icon/target", {110, 110}, {0, 5});
    // The "-0" is a placeholder that OnEnter replaces with the real count.
    popup->starText = Text(goalRow->GetGameObject(), "-0", 56, {200, 70}, {0, -75});
    popup->starText->color = kLossRed;
    popup->starText->bold = true;
    // Child 3: the plus between the two rows, shown with the life row.
    Text(goalRow->GetGameObject(), "+", 72, {60, 80}, {-kLossRowX, 5})->color = kInk;

    // No icon is given, so the label is centred. OnEnter changes the text to "Restart" when the
    // popup was opened for a restart.
    Image* confirm = LabelledButton("Confirm", *panel, "Art/ui/button_red", {560, 190}, {0, -260}, "Quit",
                                    nullptr, [self] {
                                        if (self)
                                            self->OnQuitBtnClick();
                                    });
    // LabelledButton returns the picture, so the label is looked up beneath it; it is the only
    // label there.
    popup->btnText = confirm->GetGameObject().GetComponentInChildren<Label>();
    return popup;
}

} // namespace

void LevelPopups::Build(UIManager& manager, GameObject& canvasRoot) {
    // Built in the order they can stack, so each draws over the ones it opens above.
    manager.Register(UIType::InGamePause, BuildPause(canvasRoot));
    // Registering ties each popup to the UIType it is opened by. The build order is only a
    // starting point, since RiseOver lifts a popup above the screen it covers each time it opens.
    manager.Register(UIType::QuitConfirm, BuildQuitConfirm(canvasRoot));
    manager.Register(UIType::GameBeforePopUp, BuildBefore(canvasRoot));
}

} // namespace game

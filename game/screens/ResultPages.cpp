/*
 * Fills, animates and closes the screens that end a level, and builds their widgets in code. Each
 * OnEnter reads the finished run through the screen's `result` callback and copes with a missing
 * level. LevelComplete moves through numbered steps on timers, while the other screens show
 * everything at once. Delayed steps and the multiplier carry a run number that changes when the
 * screen opens or closes, so late callbacks of an earlier showing do nothing. Coins go through
 * PayCoins, and the leave buttons hand control back to GameManager.
 */
#include "game/screens/ResultPages.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/KLOVADCustom.h"
#include "game/levels/LifeCalculater.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/UITweens.h"
#include "game/screens/UiBuild.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <random>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};
constexpr engine::render::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

using uibuild::Node;
using uibuild::Picture;
using uibuild::Stretched;
using uibuild::Text;

Image* Panel(GameObject& parent, const char* sprite, glm::vec2 size, glm::vec2 at) {
    Image* panel = Picture("Panel", parent, sprite, size, at);
    // Sliced drawing keeps the 64-unit borders unstretched, which lets one picture serve plates of
    // very different sizes.
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};
    return panel;
}

GameObject& Button(GameObject& parent, const char* sprite, const std::string& text, glm::vec2 at,
                   std::function<void()> onClick, glm::vec2 size = {480, 192}) {
    Image* image = Picture("Button", parent, sprite, size, at);
    image->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add(std::move(onClick));
    // The label is the button's first child. BuildFailPopUp finds it again as child 0 to shift it,
    // so nothing may be added to the button before it.
    Label* label = Text(image->GetGameObject(), text, 64, {size.x - 40, 150}, {0, 10});
    label->bold = true;
    return image->GetGameObject();
}

/// A full-screen page: the dim backdrop and its canvas group.
template <typename Screen> Screen* Page(GameObject& canvasRoot, const std::string& name) {
    GameObject& root = Stretched(name, canvasRoot)->GetGameObject();
    root.AddComponent<Image>()->color = UIAnimation::showColor;
    root.AddComponent<CanvasGroup>();
    return root.AddComponent<Screen>();
}

// A null parent or an index past the last child gives null, so lookups can be nested, as in the
// picture's ball in fillGoalRow, with one check at the end.
GameObject* ChildAt(GameObject* parent, std::size_t index) {
    if (parent == nullptr)
        return nullptr;
    const engine::Transform& t = parent->GetTransform();
    return index < t.ChildCount() ? &t.GetChild(index).GetGameObject() : nullptr;
}

// The prefix is joined as it stands, so "LEVEL " with level 12 gives "LEVEL 12". Without a level
// the result is empty, which also clears a number left from an earlier showing.
std::string LevelLine(const std::optional<LevelData>& level, const char* prefix) {
    return level ? prefix + std::to_string(level->Id()) : std::string();
}

AudioPlayer* Sound() {
    return AudioPlayer::Instance();
}

void ClickSound() {
    if (AudioPlayer* sound = Sound())
        sound->PlayUIButtonClick();
}

void GoHome() {
    if (GameManager* flow = GameManager::Instance())
        flow->GameInit();
}

/// Input off, the group from 0 to 1 over the seconds, input on at the end.
void FadeIn(CanvasGroup* group, float seconds, float delay = 0.0f) {
    if (group == nullptr)
        return;
    // An earlier fade may still be running on this group; two tweens writing the same alpha would
    // fight each other.
    engine::Tweens::Kill(*group);
    group->alpha = 0.0f;
    group->interactable = false;
    // The tween can outlive the group, so the completion holds a reference it can test instead of
    // the raw pointer.
    engine::Ref<CanvasGroup> held(group);
    UITweens::Fade(*group, 1.0f, seconds).SetDelay(delay).OnComplete([held] {
        if (CanvasGroup* g = held.Get())
            UIBase::InputOnAfterFade(*g);
    });
}

/// Input off, the group to 0 over the seconds, then the action.
void FadeOut(CanvasGroup* group, float seconds, std::function<void()> then) {
    // With no group there is nothing to fade, but the action still has to run, because the pages
    // pass their base exit through it.
    if (group == nullptr) {
        then();
        return;
    }
    engine::Tweens::Kill(*group);
    // Input goes off before the fade starts, so a page that is already leaving takes no further
    // clicks.
    group->interactable = false;
    UITweens::Fade(*group, 0.0f, seconds).OnComplete(std::move(then));
}

/// The coin panel's multiplier: it climbs 2, 3, 4, 5 and back a step every quarter second while the
/// screen lets it run, telling the screen each value.
constexpr std::array<int, 6> kMultipliers{2, 3, 4, 5, 4, 3};
constexpr float kMultiplierStep = 0.25f;

// Each tick schedules the next one. Callers show 2 themselves and start at index 1, so the first
// tick gives 3; index 5 gives the second 3 and index 6 wraps to 2 again, with no value shown twice
// in a row.
template <typename Screen> void RunMultiplier(Screen& screen, std::uint32_t run, std::size_t index) {
    engine::Ref<Screen> self(&screen);
    DelayToInvoke::DelayToInvokeBySecond(
        [self, run, index] {
            Screen* shown = self.Get();
            // This ends the chain once the screen is gone or has a new run number. Without the run
            // test, a reopened screen would be driven by two chains at the same time.
            if (shown == nullptr || shown->MultiplierRun() != run)
                return;
            // A stopped multiplier skips only the change of value. The chain and its index go on,
            // so after a pause the value continues from where the climb would have been by then.
            if (shown->multiRunning)
                shown->OnClaimMultiChange(kMultipliers[index % kMultipliers.size()]);
            RunMultiplier(*shown, run, index + 1);
        },
        kMultiplierStep);
}

/// The coins a Hard or VeryHard level pays before its multiplier.
int LevelCoins(LevelType type) {
    // Both callers rule out Normal before asking, so the 15 is in effect the VeryHard amount. With
    // the top multiplier of 5, a Hard level pays 50 and a VeryHard one 75.
    return type == LevelType::Hard ? 10 : 15;
}

/// Adds the coins, flies them from the page's coin to the header's coin icon (the header is refreshed at
/// once when either end is missing), runs `landed` once they are in, and logs the gain.
void PayCoins(const engine::Component& page, RectNode* from, HeadCoin* head, int amount,
              const std::string& kind, std::function<void()> landed) {
    // The balance grows before any animation starts, so closing the page while the coins are in
    // the air does not cost the player the gain.
    ApplicationModel::AddCoin(amount);
    UIItemManager* items = UIItemManager::Instance();
    auto* layer = page.GetGameObject().GetComponent<RectNode>();
    RectNode* to = head != nullptr ? head->IconTrans() : nullptr;
    if (items != nullptr && layer != nullptr && from != nullptr && to != nullptr) {
        // The two ends sit under different parents. Each is taken to canvas space and then into
        // the page's own space, so the flight has both points in one coordinate system.
        items->FlyCoin(UIItemManager::GetCoinShowCount(amount), amount, *layer,
                       layer->CanvasToLocal(from->LocalToCanvas({0, 0})),
                       layer->CanvasToLocal(to->LocalToCanvas({0, 0})), std::move(landed));
    } else {
        if (head != nullptr)
            head->OnFresh();
        // Without a flight this runs inside the call itself. Callers must therefore set their own
        // state before calling PayCoins, as both payCoins methods do.
        landed();
    }
    // On the path without a flight, `landed` may already have asked for the page to close, so from
    // here on only the amount and kind are used, not the page.
    if (EventManager* events = EventManager::Instance())
        events->LogObtainCoin(amount, kind, "");
}

} // namespace

// Without a GameManager the result keeps its defaults, with no level set. The screens treat that
// like a missing level.
LevelResult LevelResult::FromFlow() {
    LevelResult result;
    const GameManager* flow = GameManager::Instance();
    if (flow == nullptr)
        return result;
    result.level = flow->GetLevelData();
    result.star = flow->GetCurrentLevelStar();
    result.maxCombo = flow->GetMaxCombo();
    result.cueRest = flow->CueRest();
    result.goalComplete = flow->GoalComplete();
    result.goalNumber = flow->GoalNumber();
    result.goalType = flow->GetGoalType();
    result.goalQueue = flow->GetGoalQueueNumberLst();
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// The level-complete page.

void GameCompletePage::OnEnter() {
    // The callback is optional. Without it a default result is used, and the page opens with an
    // empty level line instead of failing.
    const LevelResult run = result ? result() : LevelResult{};
    levelData = run.level;
    if (Label* text = levelText.Get())
        text->SetText(LevelLine(levelData, "LEVEL "));
    star = 0;
    std::string combo = std::to_string(run.maxCombo);
    // Stars count only in the Normal game mode. Any other mode, or a missing level, keeps 0 stars
    // and shows the combo.
    if (levelData && levelData->GameMode() == GameMode::Normal) {
        star = run.star;
        // A rating of 4 stands for the crown, which replaces both the stars and the combo line.
        if (star >= 4)
            combo.clear();
    }
    if (Label* text = comboText.Get()) {
        if (star < 4)
            text->SetText(combo);
        text->GetGameObject().SetActive(star < 4);
    }
    UIBase::OnEnter();

    static constexpr std::array<const char*, 5> kStates{"LVClear", "StarAni1", "StarAni2", "StarAni3",
                                                        "CrownAni"};
    // The clamp keeps the index inside the table whatever the rating: 0 gives "LVClear", 2 gives
    // "StarAni2", and 4 or more gives "CrownAni".
    animState = kStates[static_cast<std::size_t>(std::clamp(star, 0, 4))];
    // Stars fill from the left: a rating of 2 switches on indices 0 and 1 and switches off index
    // 2. Each one is set either way, so nothing remains from an earlier showing. With the crown,
    // none is on.
    for (std::size_t i = 0; i < starGos.size(); ++i)
        if (GameObject* go = starGos[i].Get())
            go->SetActive(star < 4 && static_cast<int>(i) < star);
    if (GameObject* crown = crownGo.Get())
        crown->SetActive(star >= 4);
    FadeIn(_canvasGroup.Get(), 0.05f);
    if (AudioPlayer* sound = Sound())
        sound->PlaySFXComplete(star);
}

// Ties sounds to names sent by the animation, so the names here must match the animation's events
// exactly; an unknown name is silently ignored.
void GameCompletePage::OnAnimationEvent(const std::string& eventName) {
    AudioPlayer* sound = Sound();
    if (sound == nullptr)
        return;
    if (eventName == "sfx_star_0")
        sound->PlaySFXStarHit0();
    else if (eventName == "sfx_star_1")
        sound->PlaySFXStarHit1();
    else if (eventName == "sfx_star_2")
        sound->PlaySFXStarHit2();
    else if (eventName == "sfx_crown")
        sound->PlaySFXCrownHit();
    else if (eventName == "sfx_crown_fly")
        sound->PlaySFXCrownFly();
    else if (eventName == "sfx_eff")
        sound->PlaySFXFinishFlyEff();
}

void GameCompletePage::OnContinueBtnClick() {
    GoHome();
    ClickSound();
    ApplicationModel::TryRateUS(false);
}

// The base exit waits for the fade to end, so the page stays up for those 0.15 seconds. The
// reference covers the case where the page is destroyed in the meantime.
void GameCompletePage::OnExit() {
    engine::Ref<GameCompletePage> self(this);
    FadeOut(_canvasGroup.Get(), 0.15f, [self] {
        if (GameCompletePage* page = self.Get())
            page->UIBase::OnExit();
    });
}

// ---------------------------------------------------------------------------------------------------------
// The level-failed page.

void GameFailPage::OnEnter() {
    levelData = result ? result().level : std::nullopt;
    if (Label* text = levelText.Get())
        text->SetText(LevelLine(levelData, "LEVEL "));
    UIBase::OnEnter();
    FadeIn(_canvasGroup.Get(), 0.05f);
    if (AudioPlayer* sound = Sound())
        sound->PlaySFXGameFail();
}

void GameFailPage::OnContinueBtnClick() {
    GoHome();
    ClickSound();
}

void GameFailPage::OnExit() {
    engine::Ref<GameFailPage> self(this);
    FadeOut(_canvasGroup.Get(), 0.15f, [self] {
        if (GameFailPage* page = self.Get())
            page->UIBase::OnExit();
    });
}

// ---------------------------------------------------------------------------------------------------------
// The retry popup.

void GameFailPopUp::OnEnter() {
    // The buttons lock on a press and do not free the lock themselves, so a press from the last
    // showing could otherwise swallow the first click of this one.
    m_press.Release();
    levelData = result ? result().level : std::nullopt;
    LifeCalculater::InitLife();
    // The mark appears only when there is neither a life reward nor a life to take. It is for
    // display alone: the start buttons ask again when clicked.
    if (GameObject* heart = heartGo.Get())
        heart->SetActive(!LifeCalculater::HasReward() && !LifeCalculater::CanReduceLife());
    if (Label* text = levelText.Get())
        text->SetText(LevelLine(levelData, "LEVEL"));
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    fillGoalRow();
    if (levelData) {
        const LevelType type = levelData->LevelType();
        // For these three types both badges are set, so one left on by an earlier level goes off.
        // Any other type leaves them as they are.
        if (type == LevelType::Normal || type == LevelType::Hard || type == LevelType::VeryHard) {
            if (GameObject* h = hGo.Get())
                h->SetActive(type == LevelType::Hard);
            if (GameObject* vh = vhGo.Get())
                vh->SetActive(type == LevelType::VeryHard);
        }
    }
    if (EndlessGuidLineButton* video = endlessGuidLineButton.Get())
        video->Init(ad_position);
    UIBase::OnEnter();
    if (AudioPlayer* sound = Sound())
        sound->PlaySFXGameFail();
}

// Widgets are found by child position: the goal picture is child 0 of the row and the text child
// 1, and the ball is child 0 of the picture. BuildFailPopUp has to create them in that order.
void GameFailPopUp::fillGoalRow() {
    if (GameObject* hint = pocketTypeTrans.Get())
        hint->SetActive(levelData && levelData->NeedGoalPocket());
    // Without a level only the pocket hint is updated, to hidden; the picture and text keep what
    // they last showed.
    if (!levelData)
        return;
    const GoalType type = levelData->GoalType();
    // The goal type's numeric value indexes both goalTypeSprites and goalStrs, so their entries
    // must follow the enum's order. The size checks below skip a value that has no entry.
    const auto goal = static_cast<std::size_t>(type);
    const auto sequence = levelData->GetBillardSequence();
    const int balls = sequence ? static_cast<int>(sequence->size()) : 0;
    GameObject* typeImage = ChildAt(billardTypeTrans.Get(), 0);
    if (typeImage != nullptr && goal < goalTypeSprites.size())
        if (Image* image = typeImage->GetComponent<Image>())
            image->sprite = goalTypeSprites[goal];
    if (GameObject* ball = ChildAt(typeImage, 0)) {
        BillardIcon icon;
        // The order of the tests matters: front() is reached only after the sequence is known to
        // exist and hold a ball, and `icon` is used only when the lookup has filled it.
        const bool shown = type == GoalType::Target && sequence && !sequence->empty() &&
                           billardIconSet.TryGetValue(sequence->front().number, icon);
        ball->SetActive(shown);
        if (shown)
            if (Image* image = ball->GetComponent<Image>()) {
                image->sprite = icon.sprite;
                image->color = icon.color;
            }
    }
    // The format is chosen at run time, so fmt checks it only when it is used: each goalStrs entry
    // may use just the one number. Three balls with "Balls to pot: {}" give "Balls to pot: 3".
    if (GameObject* text = ChildAt(billardTypeTrans.Get(), 1))
        if (Label* label = text->GetComponent<Label>(); label != nullptr && goal < goalStrs.size())
            label->SetText(fmt::format(fmt::runtime(goalStrs[goal]), balls));
}

// All three buttons share one lock, so a double click, or Back pressed straight after Retry, acts
// only once until the lock frees itself.
void GameFailPopUp::OnBackBtnClick() {
    if (!m_press.TryLock())
        return;
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
    GoHome();
    ClickSound();
}

// The popup is popped first, so the Top() test at the end looks at what remains under it. The flag
// passes straight to the game flow and is true only for a retry earned by a video.
void GameFailPopUp::replay(bool endlessGuidLine) {
    UIManager* screens = UIManager::Instance();
    if (screens != nullptr)
        screens->PopUI();
    if (GameManager* flow = GameManager::Instance())
        flow->GameFailToStart(endlessGuidLine);
    // The replay does not push the HUD: when the popup was not over it (the failed page replaced it),
    // bring it back so the level is playable.
    if (screens != nullptr &&
        (screens->Top() == nullptr || screens->Top() != screens->Screen(UIType::InGame)))
        screens->ShowUI(UIType::InGame);
}

void GameFailPopUp::OnGameStartBtnClick() {
    if (!m_press.TryLock())
        return;
    // Whether a life is there is decided now, not when the popup opened.
    if (LifeCalculater::HasReward() || LifeCalculater::CanReduceLife())
        replay(false);
    else if (UIManager* screens = UIManager::Instance())
        screens->ShowLifeSupplementPopup(1);
    ClickSound();
}

void GameFailPopUp::OnADGameStartBtnClick() {
    if (!m_press.TryLock())
        return;
    // Lives are checked before the video is offered, because this retry needs one too; otherwise
    // the player could watch the video and still have no life to play with.
    if (!LifeCalculater::HasReward() && !LifeCalculater::CanReduceLife()) {
        if (UIManager* screens = UIManager::Instance())
            screens->ShowLifeSupplementPopup(1);
    } else {
        ShowRewardForPress<GameFailPopUp>(*this, &GameFailPopUp::m_press, ad_position,
                                          [](GameFailPopUp& popup) { popup.replay(true); });
    }
    ClickSound();
}

void GameFailPopUp::OnExit() {
    PopUpHideThenExit(bgTrans.Get());
}

// ---------------------------------------------------------------------------------------------------------
// The four-step level-complete screen.

float LevelComplete::StarFlightSeconds(int shotsLeft, int goalsDone) {
    // With 5 shots left and 3 goals done this gives 8 * 0.15 + 0.9 = 2.1 seconds. The last goal
    // star leaves at 2 * 0.15 + 0.95 = 1.25 and flies for 0.8, landing at 2.05, just before the
    // layer fades. A change to the delays or flight time in flyStars must be matched here.
    return static_cast<float>(shotsLeft + goalsDone) * 0.15f + 0.9f;
}

// The action runs only if the screen still exists and is in the same showing. That is why the
// actions passed here use their reference without testing it for null.
void LevelComplete::later(float seconds, std::function<void()> action) {
    engine::Ref<LevelComplete> self(this);
    const std::uint32_t run = m_run;
    DelayToInvoke::DelayToInvokeBySecond(
        [self, run, action = std::move(action)] {
            LevelComplete* screen = self.Get();
            if (screen != nullptr && screen->m_run == run)
                action();
        },
        seconds);
}

void LevelComplete::OnEnter() {
    // Raised before anything is scheduled, so timers left from an earlier showing no longer match
    // and those started below do.
    ++m_run;
    UIBase::OnEnter();
    const LevelResult run = result ? result() : LevelResult{};
    levelData = run.level;
    cueRest = run.cueRest;
    goalComplete = run.goalComplete;
    m_starsCounted = 0;
    if (Label* text = cueRestText.Get())
        text->SetText(std::to_string(cueRest));
    if (Label* text = completeText.Get())
        text->SetText(std::to_string(goalComplete));
    fillGoal(run);
    // The counter stays blank until the first star lands and writes a 1.
    if (Label* text = starText.Get())
        text->SetText("");
    if (Label* text = levelText.Get())
        text->SetText(LevelLine(levelData, "LEVEL"));
    for (GameObject* go : {step2Go.Get(), step3Go.Get(), step4Go.Get()})
        if (go != nullptr)
            go->SetActive(false);
    // The Continue button is shrunk to nothing rather than switched off; the end of Step4 scales
    // it back up.
    if (GameObject* go = continueTrans.Get())
        go->GetTransform().SetLocalScale(glm::vec3(0.0f));
    // The entry fade ends while the halo or the stars may already be playing: input only comes on
    // with it when no step has switched input off meanwhile.
    if (CanvasGroup* group = _canvasGroup.Get()) {
        engine::Tweens::Kill(*group);
        group->alpha = 0.0f;
        group->interactable = false;
        engine::Ref<LevelComplete> self(this);
        // The fade ends 1.5 seconds after entry, while Step2 runs at 0.8. On a Normal level Step2
        // passes straight to Step3, so input stays off until the stars have landed. On a coin
        // level step is still 2 unless the coins have been claimed and landed, and the claim
        // buttons become usable.
        UITweens::Fade(*group, 1.0f, 0.3f).SetDelay(1.2f).OnComplete([self] {
            if (LevelComplete* screen = self.Get();
                screen != nullptr && (screen->step < 3 || screen->step == 5))
                screen->SetInput(true);
        });
    }
    step = 1;
    if (GameObject* go = step1Go.Get())
        go->SetActive(true);
    if (HeadCoin* coins = headCoin.Get())
        coins->OnFresh();
    engine::Ref<LevelComplete> self(this);
    later(0.8f, [self] { self->Step2(); });
    if (AudioPlayer* sound = Sound())
        sound->PlayGameComplete();
}

void LevelComplete::fillGoal(const LevelResult& run) {
    // A run without a goal queue becomes an empty list, so the icon code below gets a valid
    // container in every case.
    goalQueue = run.goalQueue.value_or(std::vector<std::int32_t>{});
    RectNode* goal = goalTrans.Get();
    if (goal == nullptr)
        return;
    GoalWidget::ShowFor(*goal, run.goalType);
    if (run.goalType == GoalType::Target) {
        if (Image* icon = targetIcon.Get())
            GoalWidget::SetIcon(*icon, billardIconSet, goalQueue, 0);
    } else if (run.goalType == GoalType::Sequentially) {
        // The last goal ball in front, none behind it.
        RectNode* balls = sequenceTrans.Get();
        const engine::Transform* box = balls != nullptr ? &balls->GetTransform() : nullptr;
        // The sequence box needs two children in a fixed order: the next ball first and the
        // current ball second. The index passed below is the last goal's: a goal number of 5 gives
        // index 4.
        if (box != nullptr && box->ChildCount() >= 2) {
            Image* next = box->GetChild(0).GetGameObject().GetComponent<Image>();
            Image* current = box->GetChild(1).GetGameObject().GetComponent<Image>();
            if (next != nullptr && current != nullptr)
                GoalWidget::FillSequence(*next, *current, billardIconSet, goalQueue, run.goalNumber - 1);
        }
    }
}

void LevelComplete::Step2() {
    step = 2;
    // Only a level above Normal has coins to claim. In the other case, including a missing level,
    // step 2 is skipped within the same call and the panel stays hidden.
    if (!levelData || levelData->LevelType() == LevelType::Normal) {
        Step3();
        return;
    }
    isCoinGot = false;
    coinBase = LevelCoins(levelData->LevelType());
    if (Label* text = coinText.Get())
        text->SetText("+" + std::to_string(coinBase));
    // The value 2 is shown at once and the chain starts at index 1, so the player sees 3 a quarter
    // second later.
    OnClaimMultiChange(2);
    multiRunning = true;
    RunMultiplier(*this, m_run, 1);
    if (GameObject* go = step2Go.Get())
        go->SetActive(true);
    if (AudioPlayer* sound = Sound())
        sound->PlayFinishDoubleCoinPop();
}

// The stored value and the label change together, so a video claim multiplies by the number on the
// button.
void LevelComplete::OnClaimMultiChange(int multi) {
    claimMulti = multi;
    if (Label* text = multiText.Get())
        text->SetText("x" + std::to_string(multi));
}

void LevelComplete::OnCoinGetClick(bool isAd) {
    // The buttons work only in step 2, and a claim closes both of them: after the base amount the
    // video can no longer pay, and the other way round.
    if (isCoinGot || step != 2)
        return;
    if (!isAd) {
        payCoins(coinBase, "level_base");
        ClickSound();
        return;
    }
    // With no video ready the click has no effect at all: the panel stays as it is and the base
    // claim remains open.
    if (!KLOVADCustom::IsRewardReady(coin_ad_origin))
        return;
    engine::Ref<LevelComplete> self(this);
    KLOVADCustom::ShowReward(coin_ad_origin, WhileShown([self](bool rewarded) {
                                 LevelComplete* screen = self.Get();
                                 // The answer arrives later, so everything is tested again: the
                                 // screen may be gone or the coins already taken. An unrewarded
                                 // answer changes nothing, so either button can still be used.
                                 if (screen == nullptr || !rewarded || screen->isCoinGot)
                                     return;
                                 screen->OnClaimMultiChange(screen->claimMulti);
                                 // A base of 10 with the multiplier at 4 pays 40 here, in place of
                                 // the base and not on top of it.
                                 screen->payCoins(screen->coinBase * screen->claimMulti, "level_bonus");
                             }));
    ClickSound();
}

void LevelComplete::payCoins(int amount, const std::string& kind) {
    // Both flags are set before PayCoins, which may call back at once when no flight is possible.
    // Stopping the multiplier also freezes the number on the button.
    isCoinGot = true;
    multiRunning = false;
    engine::Ref<LevelComplete> self(this);
    PayCoins(*this, coinRectTrans.Get(), headCoin.Get(), amount, kind, [self, run = m_run] {
        LevelComplete* screen = self.Get();
        // The coins may land after the screen was closed and opened again; the run number keeps
        // that old flight from pushing the new showing into Step3.
        if (screen == nullptr || screen->m_run != run)
            return;
        if (GameObject* go = screen->step2Go.Get())
            go->SetActive(false);
        screen->Step3();
    });
}

void LevelComplete::Step3() {
    step = 3;
    // Input stays off from here until the star flight is over, so no button reacts during the halo
    // and the stars.
    SetInput(false);
    // The sparks' holder is switched, not the sparks object itself; Step4 turns the same parent on
    // again when the stars start to fly.
    if (GameObject* eff = starGetEff.Get())
        if (engine::Transform* parent = eff->GetTransform().Parent())
            parent->GetGameObject().SetActive(false);
    if (GameObject* go = step3Go.Get())
        go->SetActive(true);
    if (GameObject* go = continueTrans.Get()) {
        // A growth still running from an earlier showing would enlarge the button again after this
        // reset.
        engine::Tweens::Kill(go->GetTransform());
        go->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    engine::Ref<LevelComplete> self(this);
    later(2.5f, [self] { self->Step4(); });
    if (AudioPlayer* sound = Sound())
        sound->PlayGameFinishHalo();
}

void LevelComplete::Step4() {
    step = 4;
    GameObject* layer = step4Go.Get();
    if (layer == nullptr)
        return;
    layer->SetActive(true);
    const float d = StarFlightSeconds(cueRest, goalComplete);
    if (GameObject* eff = starGetEff.Get())
        if (engine::Transform* parent = eff->GetTransform().Parent())
            parent->GetGameObject().SetActive(true);
    if (Label* shots = cueRestText.Get())
        flyStars(cueRest, *shots, 0.0f);
    // The goal stars wait until the shot stars have left: with 5 shots the last one leaves at 0.6
    // seconds and the first goal star at 5 * 0.15 + 0.2 = 0.95.
    if (Label* goals = completeText.Get())
        flyStars(goalComplete, *goals, static_cast<float>(cueRest) * 0.15f + 0.2f);
    if (auto* group = layer->GetComponent<CanvasGroup>()) {
        engine::Tweens::Kill(*group);
        group->alpha = 0.0f;
        // Both fades drive the same alpha but do not overlap: the first ends at 0.2 seconds, and
        // the second starts at `d`, which is at least 0.9 for counts of zero or more.
        UITweens::Fade(*group, 1.0f, 0.2f);
        UITweens::Fade(*group, 0.0f, 0.2f).SetDelay(d);
    }
    engine::Ref<LevelComplete> self(this);
    // Timed to the end of the layer's fade-out, so the layer is switched off only once it is
    // invisible.
    later(d + 0.2f, [self] {
        LevelComplete* screen = self.Get();
        screen->SetInput(true);
        if (GameObject* go = screen->step4Go.Get())
            go->SetActive(false);
        GameObject* next = screen->continueTrans.Get();
        if (next == nullptr) {
            screen->step = 5;
            return;
        }
        // Input is already on while the button grows, but step becomes 5 only after these 0.25
        // seconds. ResultPageSettled waits for that value.
        engine::Tweens::Scale(next->GetTransform(), 1.0f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                // This runs from a tween and not through later(), so here the screen may be gone
                // and has to be tested.
                if (LevelComplete* shown = self.Get())
                    shown->step = 5;
            });
    });
}

void LevelComplete::flyStars(int count, Label& from, float startDelay) {
    GameObject* layerObject = step4Go.Get();
    auto* layer = layerObject != nullptr ? layerObject->GetComponent<RectNode>() : nullptr;
    auto* fromNode = from.GetGameObject().GetComponent<RectNode>();
    if (layer == nullptr || fromNode == nullptr)
        return;
    // The label's position is converted into the flight layer's space, where the stars counter
    // lies at the origin, so each star travels from p0 to (0, 0).
    const glm::vec2 p0 = layer->CanvasToLocal(fromNode->LocalToCanvas({0, 0}));
    // The seed comes from the run number and the count, so the same pair draws the same curves
    // again, while another showing bends them differently.
    std::mt19937 random(static_cast<std::uint32_t>(m_run * 977u + static_cast<std::uint32_t>(count)));
    std::uniform_real_distribution<float> r1(0.0f, 2.0f);
    std::uniform_real_distribution<float> r2(0.5f, 1.2f);
    engine::Ref<LevelComplete> self(this);
    engine::Ref<Label> label(&from);
    // One counter is shared by the callbacks of all the stars in this call, so each departure
    // lowers the same number: a label at 5 goes 4, 3, 2, 1, 0.
    auto left = std::make_shared<int>(count);
    for (int i = 0; i < count; ++i) {
        Image* star = Picture("FlyStar", *layerObject, "Art/icon/star", {110, 110}, p0);
        // The stars cross other widgets, so they are kept out of hit testing and do not catch
        // clicks meant for what lies below.
        star->raycastTarget = false;
        auto* node = star->GetGameObject().GetComponent<RectNode>();
        engine::Transform& t = star->GetTransform();
        // A star waiting for its turn stays at zero size, so the stars do not pile up visibly on
        // the label; OnStart gives it a size when it leaves.
        t.SetLocalScale(glm::vec3(0.0f));
        const float delay = static_cast<float>(i) * 0.15f + startDelay;
        // The label pulses and counts down as its star leaves.
        engine::Tweens::Scale(fromNode->GetTransform(), 1.5f, 0.09f)
            .SetDelay(delay)
            .OnComplete([label, left] {
                if (Label* l = label.Get()) {
                    *left -= 1;
                    l->SetText(std::to_string(*left));
                    engine::Tweens::Scale(l->GetTransform(), 1.0f, 0.06f);
                }
            });
        // A curve bowed out to the side, ending on the stars counter at the layer's origin.
        const glm::vec2 p1{r1(random) * p0.x, r2(random) * p0.y};
        engine::Ref<RectNode> held(node);
        const auto place = [held, p0, p1](float s) {
            RectNode* n = held.Get();
            if (n == nullptr)
                return;
            const float u = 1.0f - s;
            // A quadratic Bezier curve whose end point is the origin, so its s * s term drops out.
            // At s = 0 it gives p0, at 0.5 a quarter of p0 plus half of p1, and at 1 exactly (0,
            // 0).
            n->SetAnchoredPosition(u * u * p0 + 2.0f * u * s * p1);
        };
        engine::Tweens::Value(&star->GetGameObject(), 0.0f, 1.0f, 0.8f, place)
            .SetDelay(delay)
            .SetEase(engine::Ease::InQuad)
            .OnStart([held] {
                if (RectNode* n = held.Get())
                    n->GetTransform().SetLocalScale(glm::vec3(0.3f));
            })
            .OnComplete([self, held] {
                if (RectNode* n = held.Get())
                    engine::Destroy(&n->GetGameObject());
                LevelComplete* screen = self.Get();
                if (screen == nullptr)
                    return;
                // Stars from both labels add to this one total, so 5 shots and 3 goals count up to
                // 8 in order of landing.
                screen->m_starsCounted += 1;
                if (Label* counter = screen->starText.Get())
                    counter->SetText(std::to_string(screen->m_starsCounted));
                if (AudioPlayer* sound = Sound())
                    sound->PlayFinishStarFlyEnd();
            });
        engine::Tweens::Scale(t, 1.5f, 0.4f).SetDelay(delay);
        // The shrinking starts 0.56 seconds into the flight and lasts 0.24, so it ends at 0.8,
        // together with the flight itself. A new flight time needs both numbers changed.
        engine::Tweens::Scale(t, 0.8f, 0.24f).SetDelay(delay + 0.56f);
        engine::Tweens::Rotate(t, glm::vec3(0.0f, 0.0f, 270.0f), 0.8f, engine::RotateMode::Beyond360)
            .SetDelay(delay);
    }
}

void LevelComplete::OnNextBtnClick() {
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
    GoHome();
    ClickSound();
}

void LevelComplete::OnExit() {
    // Raised at the start of the exit and not after the fade, so a pending step cannot fire and
    // the multiplier cannot change while the screen disappears.
    ++m_run;
    engine::Ref<LevelComplete> self(this);
    UIAnimation::FadeHide(
        _canvasGroup.Get(),
        [self] {
            if (LevelComplete* screen = self.Get())
                screen->UIBase::OnExit();
        },
        0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// The single-panel level-complete screen.

void LevelAnimComplete::OnEnter() {
    levelData = result ? result().level : std::nullopt;
    UIBase::OnEnter();
    FadeIn(_canvasGroup.Get(), 0.3f);
    if (HeadCoin* coins = headCoin.Get())
        coins->OnFresh();
    // A missing level counts as one that pays nothing, so the coin panel is hidden for it as well.
    const bool pays = levelData && levelData->LevelType() != LevelType::Normal;
    if (GameObject* panel = coinPanel.Get())
        panel->SetActive(pays);
    // Schedules one AudioPlayer method, given as a member pointer. The player is looked up when
    // the delay ends, so none has to exist at the time of scheduling.
    const auto play = [](float seconds, void (AudioPlayer::*cue)()) {
        DelayToInvoke::DelayToInvokeBySecond(
            [cue] {
                if (AudioPlayer* s = Sound())
                    (s->*cue)();
            },
            seconds);
    };
    if (pays) {
        animState = "LevelGetcoinsNew";
        isCoinGot = false;
        coinBase = LevelCoins(levelData->LevelType());
        if (Label* text = coinText.Get())
            text->SetText("+" + std::to_string(coinBase));
        OnClaimMultiChange(2);
        multiRunning = true;
        // The run number is raised in the same expression that starts the chain, so a chain from
        // an earlier showing stops at its next tick.
        RunMultiplier(*this, ++m_run, 1);
        play(0.35f, &AudioPlayer::PlayFinishDoubleCoinPop);
        play(0.65f, &AudioPlayer::PlayFinishLightShow);
    } else {
        animState = "LevelCompleteNew";
        play(0.41f, &AudioPlayer::PlayGameFinishHalo);
        play(0.82f, &AudioPlayer::PlayFinishLightShow);
    }
    if (AudioPlayer* sound = Sound())
        sound->PlayGameComplete();
}

void LevelAnimComplete::OnClaimMultiChange(int multi) {
    claimMulti = multi;
    if (Label* text = multiText.Get())
        text->SetText("x" + std::to_string(multi));
}

void LevelAnimComplete::OnCoinGetClick(bool isAd) {
    if (isCoinGot || !levelData || levelData->LevelType() == LevelType::Normal)
        return;
    if (!isAd) {
        payCoins(coinBase, "level_base");
        ClickSound();
        return;
    }
    if (!KLOVADCustom::IsRewardReady(coin_ad_origin))
        return;
    // The multiplier stands still while the video runs, so the player is paid the value that was
    // on the button at the click: 15 coins at x3 give 45.
    multiRunning = false;
    engine::Ref<LevelAnimComplete> self(this);
    KLOVADCustom::ShowReward(coin_ad_origin, WhileShown([self](bool rewarded) {
                                 LevelAnimComplete* screen = self.Get();
                                 if (screen == nullptr || screen->isCoinGot)
                                     return;
                                 if (!rewarded) {
                                     // No reward means nothing was claimed, so the climb resumes
                                     // and both buttons can be used again.
                                     screen->multiRunning = true;
                                     return;
                                 }
                                 screen->OnClaimMultiChange(screen->claimMulti);
                                 screen->payCoins(screen->coinBase * screen->claimMulti, "level_bonus");
                             }));
    ClickSound();
}

// Claiming also leaves the screen: once the coins are in, it is popped and the flow goes home, so
// the player does not have to press Next.
void LevelAnimComplete::payCoins(int amount, const std::string& kind) {
    isCoinGot = true;
    multiRunning = false;
    PayCoins(*this, coinRectTrans.Get(), headCoin.Get(), amount, kind, [] {
        if (UIManager* screens = UIManager::Instance())
            screens->PopUI();
        GoHome();
    });
}

void LevelAnimComplete::OnNextBtnClick() {
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
    GoHome();
    ClickSound();
}

void LevelAnimComplete::OnExit() {
    ++m_run;
    engine::Ref<LevelAnimComplete> self(this);
    UIAnimation::FadeHide(
        _canvasGroup.Get(),
        [self] {
            if (LevelAnimComplete* screen = self.Get())
                screen->UIBase::OnExit();
        },
        0.0f);
}

// Tells whether the top screen is a result page that has finished appearing. Null, a screen with
// its input off, and any other kind of screen all give false; that includes the retry popup and
// LevelAnimComplete.
bool ResultPageSettled(const UIBase* top) {
    if (top == nullptr || !top->InputOn())
        return false;
    // Input alone is not enough for this screen, since it is also on during the coin claim; only
    // step 5 marks the end.
    if (const auto* steps = dynamic_cast<const LevelComplete*>(top))
        return steps->step == 5;
    return dynamic_cast<const GameCompletePage*>(top) != nullptr ||
           dynamic_cast<const GameFailPage*>(top) != nullptr;
}

} // namespace game

// ---------------------------------------------------------------------------------------------------------
// The pages' layout.

namespace game {

namespace {

// The title starts empty and is returned so that the page can keep it and write the level line on
// each entry.
Label* Ribbon(GameObject& panel, float top) {
    Image* ribbon = Picture("Ribbon", panel, "Art/ui/title_ribbon", {720, 180}, {0, top});
    Label* title = Text(ribbon->GetGameObject(), "", 72, {660, 130}, {0, 10});
    title->bold = true;
    return title;
}

GameObject& IconRow(GameObject& parent, const char* icon, glm::vec2 at, Label*& number) {
    Image* plate = Panel(parent, "Art/ui/panel_dark", {560, 140}, at);
    Picture("Icon", plate->GetGameObject(), icon, {96, 96}, {-180, 0});
    number = Text(plate->GetGameObject(), "0", 80, {240, 120}, {60, 0});
    number->bold = true;
    return plate->GetGameObject();
}

GameCompletePage* BuildCompletePage(GameObject& canvasRoot) {
    auto* page = Page<GameCompletePage>(canvasRoot, "GameCompletePage");
    GameObject& root = page->GetGameObject();
    Image* panel = Panel(root, "Art/ui/panel", {860, 980}, {0, 80});
    page->levelText = Ribbon(panel->GetGameObject(), 490);
    for (int i = 0; i < 3; ++i) {
        // The slots lie at x = -230, 0 and 230, with the middle one 40 higher. They are stored
        // from left to right, the order in which OnEnter lights them.
        const glm::vec2 at{static_cast<float>(i - 1) * 230.0f, i == 1 ? 220.0f : 180.0f};
        Image* slot = Picture("StarSlot", panel->GetGameObject(), "Art/icon/star_empty", {200, 200}, at);
        // The full star is a child lying on the empty slot, so switching it off leaves the empty
        // outline visible.
        Image* full = Picture("Star", slot->GetGameObject(), "Art/icon/star", {200, 200}, {0, 0});
        page->starGos.emplace_back(&full->GetGameObject());
    }
    Image* crown = Picture("Crown", panel->GetGameObject(), "Art/icon/crown", {300, 300}, {0, 200});
    page->crownGo = &crown->GetGameObject();
    Image* plate = Panel(panel->GetGameObject(), "Art/ui/panel_dark", {600, 170}, {0, -100});
    page->comboText = Text(plate->GetGameObject(), "0", 80, {200, 130}, {190, 0});
    page->comboText->bold = true;
    // The caption hangs under the combo number, so hiding the number for a crown hides the caption
    // too.
    Label* caption = Text(page->comboText->GetGameObject(), "Best Combo", 56, {380, 100}, {-300, 0});
    caption->color = {1, 1, 1, 0.9f};
    engine::Ref<GameCompletePage> held(page);
    Button(panel->GetGameObject(), "Art/ui/button_green", "Continue", {0, -340}, [held] {
        if (GameCompletePage* p = held.Get())
            p->OnContinueBtnClick();
    });
    return page;
}

GameFailPage* BuildFailPage(GameObject& canvasRoot) {
    auto* page = Page<GameFailPage>(canvasRoot, "GameFailPage");
    GameObject& root = page->GetGameObject();
    Image* panel = Panel(root, "Art/ui/panel", {860, 900}, {0, 60});
    page->levelText = Ribbon(panel->GetGameObject(), 450);
    Image* heart = Picture("Heart", panel->GetGameObject(), "Art/icon/heart", {240, 240}, {0, 170});
    heart->color = {0.55f, 0.6f, 0.68f, 1.0f};
    Label* message = Text(panel->GetGameObject(), "Out of Shots", 64, {720, 120}, {0, -40});
    message->color = kInk;
    message->bold = true;
    engine::Ref<GameFailPage> held(page);
    Button(panel->GetGameObject(), "Art/ui/button_green", "Continue", {0, -280}, [held] {
        if (GameFailPage* p = held.Get())
            p->OnContinueBtnClick();
    });
    return page;
}

GameFailPopUp* BuildFailPopUp(GameObject& canvasRoot) {
    auto* popup = Page<GameFailPopUp>(canvasRoot, "GameFailPopUp");
    GameObject& root = popup->GetGameObject();
    Image* panel = Panel(root, "Art/ui/panel", {860, 960}, {0, 0});
    GameObject& box = panel->GetGameObject();
    popup->bgTrans = &box;
    popup->levelText = Ribbon(box, 480);
    // Both badges take the same place on the panel, which works because OnEnter shows at most one
    // of them.
    const auto badge = [&box](const char* text, engine::render::Color color) {
        Image* plate = Panel(box, "Art/ui/badge", {300, 90}, {0, 330});
        plate->color = color;
        Label* label = Text(plate->GetGameObject(), text, 48, {280, 80});
        label->bold = true;
        return &plate->GetGameObject();
    };
    popup->hGo = badge("Hard", {0.95f, 0.55f, 0.15f, 1.0f});
    popup->vhGo = badge("Very Hard", {0.85f, 0.2f, 0.2f, 1.0f});
    // They start hidden because OnEnter does not touch them when the level is missing or of
    // another type.
    popup->hGo->SetActive(false);
    popup->vhGo->SetActive(false);

    // The goal, on a dark plate: the goal-type picture (with the target ball on it) and the goal text.
    Image* plate = Panel(box, "Art/ui/panel_dark", {700, 380}, {0, 80});
    Label* heading = Text(plate->GetGameObject(), "Goal", 52, {600, 80}, {0, 135});
    heading->bold = true;
    RectNode* row = Node("GoalRow", plate->GetGameObject(), {660, 200}, {0, -5});
    popup->billardTypeTrans = &row->GetGameObject();
    Image* type = Picture("GoalType", row->GetGameObject(), "Art/icon/target", {150, 150}, {-220, 0});
    Image* ball = Picture("Ball", type->GetGameObject(), "Art/ui/dot", {96, 96}, {0, 0});
    // Shade and shine are children of the ball: they disappear with it, while the tint set by
    // fillGoalRow goes to the ball's own image only.
    Picture("Shade", ball->GetGameObject(), "Art/ball/ball_shade", {96, 96}, {0, 0});
    Picture("Shine", ball->GetGameObject(), "Art/ball/ball_highlight", {96, 96}, {0, 0});
    Text(row->GetGameObject(), "", 50, {420, 180}, {90, 0});
    // This list and the next are parallel, both indexed by the goal type's value; a new goal type
    // needs an entry in each, at the same position.
    popup->goalTypeSprites = {"Art/icon/target", "Art/icon/star", "Art/ui/round_dark"};
    popup->goalStrs = {"Balls to pot: {}", "Balls to pot in order: {}", "Target balls to pot: {}"};
    popup->billardIconSet = BillardIconSpriteSet::Default();
    // The goal-pocket hint under the row.
    Image* hint = Picture("PocketHint", plate->GetGameObject(), "Art/fx/arrow", {64, 64}, {-230, -135});
    popup->pocketTypeTrans = &hint->GetGameObject();
    Label* hintText = Text(hint->GetGameObject(), "Into the marked pocket", 40, {460, 70}, {270, 0});
    hintText->color = engine::render::Color{1.0f, 0.85f, 0.3f, 1.0f};

    // The start buttons: the plain one takes the whole row unless the video one is offered.
    engine::Ref<GameFailPopUp> held(popup);
    GameObject& start = Button(box, "Art/ui/button_green", "Retry", {0, -270},
                               [held] {
                                   if (GameFailPopUp* p = held.Get())
                                       p->OnGameStartBtnClick();
                               },
                               {560, 200});
    start.SetName("Play");
    // Moves the caption to the right to make room for the heart added next. Child 0 is the label
    // that Button() created.
    if (GameObject* label = ChildAt(&start, 0))
        label->GetComponent<RectNode>()->SetAnchoredPosition({50, 10});
    // The life a retry takes, and the mark that none is left; inside the button at both of its widths.
    Image* heart = Picture("Heart", start, "Art/icon/heart", {90, 90}, {-95, 10});
    popup->heartGo =
        &Picture("NoLife", heart->GetGameObject(), "Art/icon/lock", {50, 50}, {30, -30})->GetGameObject();
    GameObject& video = Button(box, "Art/ui/button_blue", "Guide", {190, -270},
                               [held] {
                                   if (GameFailPopUp* p = held.Get())
                                       p->OnADGameStartBtnClick();
                               },
                               {360, 200});
    video.SetName("VideoPlay");
    if (GameObject* label = ChildAt(&video, 0))
        label->GetComponent<RectNode>()->SetAnchoredPosition({40, 10});
    Picture("Icon", video, "Art/icon/video", {84, 84}, {-100, 10});
    auto* endless = video.AddComponent<EndlessGuidLineButton>();
    // The two layouts of the plain button. Alone it is 560 wide and centred, the same values it
    // was created with above. Beside the video button it is 360 wide at x = -190, so it ends at
    // -10 and the video button starts at 10, leaving a gap of 20.
    endless->playBtnTrans = start.GetComponent<RectNode>();
    endless->playBtnOriginSize = {560, 200};
    endless->playBtnOriginPosition = {0, -270};
    endless->playBtnSize = {360, 200};
    endless->playBtnPosition = {-190, -270};
    popup->endlessGuidLineButton = endless;

    Image* close = Picture("Close", box, "Art/ui/circle_button", {120, 120}, {380, 430});
    Picture("Icon", close->GetGameObject(), "Art/icon/close", {64, 64}, {0, 0});
    close->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([held] {
        if (GameFailPopUp* p = held.Get())
            p->OnBackBtnClick();
    });
    return popup;
}

LevelComplete* BuildLevelComplete(GameObject& canvasRoot) {
    auto* screen = Page<LevelComplete>(canvasRoot, "LevelComplete");
    GameObject& root = screen->GetGameObject();
    screen->headCoin = HeadCoin::Build(root, {340, IngamePositionCalculator::GetFixedTopY()});
    Image* panel = Panel(root, "Art/ui/panel", {880, 1180}, {0, 60});
    GameObject& box = panel->GetGameObject();
    screen->bgTrans = &box;
    screen->levelText = Ribbon(box, 590);

    // Step 1: the run's numbers.
    GameObject& step1 = Stretched("Step1", box)->GetGameObject();
    screen->step1Go = &step1;
    Label* number = nullptr;
    IconRow(step1, "Art/icon/cue", {0, 400}, number);
    screen->cueRestText = number;
    // The goals done beside the level's goal widget.
    Image* goalPlate = Panel(step1, "Art/ui/panel_dark", {560, 160}, {0, 230});
    const GoalWidget goal = GoalWidget::Build(goalPlate->GetGameObject(), {-140, 0});
    screen->goalTrans = goal.root;
    screen->sequenceTrans = goal.sequence;
    screen->targetIcon = goal.target;
    screen->billardIconSet = BillardIconSpriteSet::Default();
    screen->completeText = Text(goalPlate->GetGameObject(), "0", 80, {200, 120}, {140, 0});
    screen->completeText->bold = true;

    // Step 3: the halo behind the stars counter, and the counter.
    GameObject& step3 = Stretched("Step3", box)->GetGameObject();
    screen->step3Go = &step3;
    Image* halo = Picture("Halo", step3, "Art/fx/glow", {520, 520}, {0, -30});
    halo->color = kGold;
    GameObject& starGet = Node("StarGet", box, {260, 260}, {0, -30})->GetGameObject();
    // The star and its counter belong to the panel and not to Step3, so they are in place from the
    // first step and stay when the steps change.
    Picture("Star", box, "Art/icon/star", {200, 200}, {0, -30});
    screen->starText = Text(box, "", 88, {200, 120}, {0, -34});
    screen->starText->bold = true;
    screen->starText->color = kInk;
    Image* spark = Picture("Sparks", starGet, "Art/fx/spark", {260, 260}, {0, 0});
    // Step3 and Step4 reach the StarGet node as the parent of this object, so the sparks must stay
    // its direct child.
    screen->starGetEff = &spark->GetGameObject();

    // Step 2: the coin panel for hard levels.
    Image* coins = Panel(box, "Art/ui/panel_dark", {780, 430}, {0, -310});
    GameObject& step2 = coins->GetGameObject();
    screen->step2Go = &step2;
    Image* coin = Picture("Coin", step2, "Art/icon/coin", {110, 110}, {-120, 120});
    screen->coinRectTrans = coin->GetGameObject().GetComponent<RectNode>();
    screen->coinText = Text(step2, "+10", 80, {220, 120}, {40, 120});
    screen->coinText->bold = true;
    engine::Ref<LevelComplete> held(screen);
    Button(step2, "Art/ui/button_green", "Claim", {-190, -80}, [held] { held->OnCoinGetClick(false); },
           {330, 170});
    GameObject& video = Button(step2, "Art/ui/button_orange", "", {190, -80},
                               [held] { held->OnCoinGetClick(true); }, {330, 170});
    Picture("Video", video, "Art/icon/video", {80, 80}, {-80, 10});
    screen->multiText = Text(video, "x2", 68, {160, 120}, {50, 10});
    screen->multiText->bold = true;

    // Step 4: the layer the stars fly in, its origin on the stars counter.
    GameObject& step4 = Node("Step4", box, {0, 0}, {0, -30})->GetGameObject();
    // Step4 fades the flying stars as a whole through this group. The layer shares its position,
    // 30 below the centre, with the star and halo; moving one without the others would make the
    // stars land beside the counter.
    step4.AddComponent<CanvasGroup>();
    screen->step4Go = &step4;

    GameObject& next =
        Button(root, "Art/ui/button_green", "Continue", {0, -760}, [held] { held->OnNextBtnClick(); });
    screen->continueTrans = &next;
    return screen;
}

LevelAnimComplete* BuildAnimComplete(GameObject& canvasRoot) {
    auto* screen = Page<LevelAnimComplete>(canvasRoot, "LevelAnimComplete");
    GameObject& root = screen->GetGameObject();
    screen->headCoin = HeadCoin::Build(root, {340, IngamePositionCalculator::GetFixedTopY()});
    Image* panel = Panel(root, "Art/ui/panel", {860, 1000}, {0, 60});
    GameObject& box = panel->GetGameObject();
    Image* halo = Picture("Halo", box, "Art/fx/glow", {560, 560}, {0, 230});
    halo->color = kGold;
    Picture("Crown", box, "Art/icon/crown", {300, 300}, {0, 230});
    Image* coins = Panel(box, "Art/ui/panel_dark", {760, 420}, {0, -200});
    GameObject& coinPanel = coins->GetGameObject();
    screen->coinPanel = &coinPanel;
    Image* coin = Picture("Coin", coinPanel, "Art/icon/coin", {110, 110}, {-120, 110});
    screen->coinRectTrans = coin->GetGameObject().GetComponent<RectNode>();
    screen->coinText = Text(coinPanel, "+10", 80, {220, 120}, {40, 110});
    screen->coinText->bold = true;
    engine::Ref<LevelAnimComplete> held(screen);
    Button(coinPanel, "Art/ui/button_green", "Claim", {-190, -80}, [held] { held->OnCoinGetClick(false); },
           {330, 170});
    GameObject& video = Button(coinPanel, "Art/ui/button_orange", "", {190, -80},
                               [held] { held->OnCoinGetClick(true); }, {330, 170});
    Picture("Video", video, "Art/icon/video", {80, 80}, {-80, 10});
    screen->multiText = Text(video, "x2", 68, {160, 120}, {50, 10});
    screen->multiText->bold = true;
    // The button sits on the page and not on the coin panel, so a level without coins, whose panel
    // is hidden, still has a way out.
    Button(root, "Art/ui/button_blue", "Next", {0, -700}, [held] { held->OnNextBtnClick(); });
    return screen;
}

} // namespace

ResultPages ResultPages::Build(UIManager& manager, GameObject& canvasRoot) {
    ResultPages pages;
    pages.completePage = BuildCompletePage(canvasRoot);
    pages.failPage = BuildFailPage(canvasRoot);
    pages.failPopUp = BuildFailPopUp(canvasRoot);
    pages.levelComplete = BuildLevelComplete(canvasRoot);
    pages.animComplete = BuildAnimComplete(canvasRoot);
    // Init runs only after every screen has its widgets and references in place.
    for (UIBase* screen : std::initializer_list<UIBase*>{pages.completePage, pages.failPage, pages.failPopUp,
                                                         pages.levelComplete, pages.animComplete})
        screen->Init();
    // Only these two are registered with the manager here; the other three are reachable just
    // through the returned struct.
    manager.Register(UIType::LevelComplete, pages.levelComplete);
    manager.Register(UIType::LevelFail, pages.failPage);
    return pages;
}

} // namespace game

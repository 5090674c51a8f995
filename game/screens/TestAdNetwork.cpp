/*
 * Plays the part of an ad network with a small state machine timed in real seconds: idle, an
 * optional break, the ad, then idle again. A show request stores its callback and raises the card,
 * the per-frame update moves the phases on when their deadline passes, and closing queues the
 * answer and starts the next load. Both kinds of ad share one phase, one deadline and one card, so
 * only one can run at a time.
 */
#include "game/screens/TestAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

// Above every screen and overlay of the game.
constexpr int kCardSortingOrder = 1000;
constexpr engine::render::Color kBackdrop{0.03f, 0.04f, 0.07f, 0.96f};
constexpr engine::render::Color kMuted{0.72f, 0.78f, 0.86f, 1.0f};

// Anchors the node to the middle of its parent, so the position is an offset from the parent's
// centre.
RectNode* Node(const char* name, GameObject& parent, glm::vec2 size, glm::vec2 at) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

Label* Text(GameObject& parent, float size, glm::vec2 box, glm::vec2 at) {
    auto* label = Node("Text", parent, box, at)->GetGameObject().AddComponent<Label>();
    label->fontSize = size;
    label->bold = true;
    return label;
}

} // namespace

TestAdNetwork* TestAdNetwork::Create(const AdSettings& settings, const engine::Preferences* prefs) {
    GameObject* go = GameObject::Create("TestAdNetwork");
    // The object stays inactive until the settings and preferences are stored, so they are in
    // place before it goes active.
    go->SetActive(false);
    auto* network = go->AddComponent<TestAdNetwork>();
    network->m_settings = settings;
    network->m_prefs = prefs;
    go->SetActive(true);
    return network;
}

// Both ads start loading from this moment. The card is built before the network is installed, so a
// show request that comes through the manager finds it ready.
void TestAdNetwork::Awake() {
    GetGameObject().DontDestroyOnLoad();
    const double now = Now();
    m_inter.loadStart = now;
    m_reward.loadStart = now;
    BuildCard();
    AdManager::Install(this);
}

void TestAdNetwork::OnDestroy() {
    // Destroying the network in the middle of an ad would otherwise leave the game's time scale at
    // 0.
    ReleaseClock();
    AdManager::Uninstall(this);
}

// Deadlines need real time: an ad sets the time scale to 0, and a clock that follows the scale
// would never reach the ad's end.
double TestAdNetwork::Now() {
    return engine::Engine::Current().Time().realtime;
}

GameObject* TestAdNetwork::Card() const {
    return m_card.Get();
}

// A dark page over the whole screen with a card: the video icon, what runs and the seconds left.
void TestAdNetwork::BuildCard() {
    GameObject* root = GameObject::Create("AdCanvas", &GetGameObject());
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    const glm::ivec2 screen = engine::ui::Screen::Current().Size();
    canvas->SetScreenSize(screen.x, screen.y);
    canvas->sortingOrder = kCardSortingOrder;

    GameObject* page = GameObject::Create("Backdrop", root);
    auto* pageNode = page->AddComponent<RectNode>();
    // Anchors at opposite corners with no extra size stretch the page over the whole canvas.
    pageNode->SetAnchors({0, 0}, {1, 1});
    pageNode->SetSizeDelta({0, 0});
    page->AddComponent<Image>()->color = kBackdrop;
    // A button without an action: the interface gives it every touch, and the cue on the table ignores
    // touches that land on a button, so nothing below the card hears the player.
    auto* blocker = page->AddComponent<engine::ui::Button>();
    const engine::render::Color plain = engine::render::Color::White();
    // The four state colours are equal, so a press does not change the look of the backdrop.
    blocker->colors = {plain, plain, plain, plain};

    auto* panel = Node("Card", *page, {860, 820}, {0, 40})->GetGameObject().AddComponent<Image>();
    panel->sprite = "Art/ui/panel_dark";
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {48, 48, 48, 48};
    GameObject& card = panel->GetGameObject();
    Node("Icon", card, {200, 200}, {0, 210})->GetGameObject().AddComponent<Image>()->sprite =
        "Art/icon/video";
    Label* heading = Text(card, 56, {760, 90}, {0, 50});
    heading->SetText("Test ad");
    heading->color = kMuted;
    m_title = Text(card, 68, {760, 100}, {0, -50});
    m_countdown = Text(card, 150, {400, 180}, {0, -220});
    m_card = root;
    root->SetActive(false);
}

bool TestAdNetwork::IsInterReady(const std::string&, const std::string&) {
    return !AdRemoved() && m_inter.loaded && !Showing();
}

// Unlike the interstitial, the rewarded video does not look at the removal of ads, so it stays
// available after that.
bool TestAdNetwork::IsRewardReady(const std::string&, const std::string&) {
    return m_reward.loaded && !Showing();
}

void TestAdNetwork::ShowInter(const std::string& placement, std::function<void()> callback, bool withAdBreak,
                              float adBreakSeconds, const std::string&) {
    if (AdRemoved() || Showing() || !m_inter.loaded) {
        // Refused: the caller still hears back, on a later frame.
        if (callback)
            Deliver(std::move(callback));
        return;
    }
    // Kept until the ad closes, which takes it out and queues it.
    m_interCallback = std::move(callback);
    Begin(Kind::Inter, placement, withAdBreak ? adBreakSeconds : 0.0f);
}

void TestAdNetwork::ShowReward(const std::string& placement, std::function<void(bool)> callback,
                               const std::string&) {
    // Returning before the callback is stored keeps the one that belongs to the running video.
    if (Showing()) {
        engine::Log::Warning("An ad is already showing; the rewarded video for '{}' is not shown", placement);
        return;
    }
    if (!m_reward.loaded) {
        // As on a phone: nothing loaded, nothing shown, and no answer at all.
        engine::Log::Info("No rewarded video is loaded for '{}'", placement);
        return;
    }
    m_rewardCallback = std::move(callback);
    Begin(Kind::Reward, placement, 0.0f);
}

void TestAdNetwork::ShowBanner() {
    m_bannerShown = !AdRemoved();
}

void TestAdNetwork::HideBanner() {
    m_bannerShown = false;
}

// Expects that the caller has checked that nothing shows and that this kind is loaded. The kind
// and placement must stay unchanged until the ad closes, because closing reads both.
void TestAdNetwork::Begin(Kind kind, const std::string& placement, float breakSeconds) {
    m_kind = kind;
    m_placement = placement;
    if (GameObject* card = m_card.Get())
        card->SetActive(true);
    // A break gets its own deadline, and game time keeps running through it; the ad's seconds
    // count only from its start. With a break of 3 begun at 100, the ad starts at about 103.
    if (breakSeconds > 0.0f) {
        m_phase = Phase::Break;
        m_phaseEnd = Now() + breakSeconds;
    } else {
        StartAd();
    }
    // Fills the card at once, so it does not show the texts of the previous ad until the next
    // update.
    RefreshCard(Now());
}

void TestAdNetwork::StartAd() {
    m_phase = Phase::Ad;
    m_phaseEnd = Now() + m_settings.showSeconds;
    engine::Engine& running = engine::Engine::Current();
    // The scale is saved only when the clock is not held yet; saving it again would store 0 and
    // the game would stay frozen after the ad.
    if (!m_clockHeld) {
        m_heldScale = running.Time().timeScale;
        m_clockHeld = true;
    }
    running.SetTimeScale(0.0f);
}

void TestAdNetwork::Close() {
    m_phase = Phase::Idle;
    if (GameObject* card = m_card.Get())
        card->SetActive(false);
    ReleaseClock();
    // The shown ad is used up: it counts as not loaded, and its load time runs again from the
    // close.
    Unit& unit = UnitOf(m_kind);
    unit.loaded = false;
    unit.loadStart = Now();
    if (m_kind == Kind::Inter) {
        // Taking the callback out leaves the member empty, so one show answers once and the next
        // show can store its own.
        if (auto callback = std::exchange(m_interCallback, {}))
            Deliver(std::move(callback));
        return;
    }
    const bool rewarded = m_settings.rewards;
    engine::Log::Info("Test rewarded video for '{}' {}", m_placement, rewarded ? "rewarded" : "skipped");
    // The lambda owns the callback and the result, since it runs on a later frame, after this call
    // has returned.
    if (auto callback = std::exchange(m_rewardCallback, {}))
        Deliver([callback = std::move(callback), rewarded] { callback(rewarded); });
}

// Stamps the call with the current frame, and the update runs only those with a smaller number:
// one queued in frame 10 runs in frame 11 at the earliest.
void TestAdNetwork::Deliver(std::function<void()> call) {
    m_deliveries.push_back({engine::Engine::Current().Time().frameCount, std::move(call)});
}

// Does nothing when the clock is not held, so both closing and destruction can call it. The engine
// may already be gone during destruction, hence the null check.
void TestAdNetwork::ReleaseClock() {
    if (!m_clockHeld)
        return;
    m_clockHeld = false;
    if (engine::Engine* running = engine::Engine::TryCurrent())
        running->SetTimeScale(m_heldScale);
}

void TestAdNetwork::Update() {
    const std::int64_t frame = engine::Engine::Current().Time().frameCount;
    // Answers queued in an earlier frame; a callback may ask for the next ad, which queues anew.
    std::vector<Delivery> due;
    // Due calls move to a local list before any of them runs: a callback that requests an ad may
    // add to the member vector, which must not happen while it is being walked.
    std::erase_if(m_deliveries, [&](Delivery& delivery) {
        if (delivery.frame >= frame)
            return false;
        due.push_back(std::move(delivery));
        return true;
    });
    for (Delivery& delivery : due)
        delivery.call();

    const double now = Now();
    for (Kind kind : {Kind::Inter, Kind::Reward}) {
        Unit& unit = UnitOf(kind);
        const bool inUse = Showing() && m_kind == kind;
        // A load begun at 10 with 2 load seconds is ready from 12 on.
        if (!unit.loaded && !inUse && now - unit.loadStart >= m_settings.loadSeconds)
            unit.loaded = true;
    }
    // One update takes at most one of these steps, so an ad that follows a break is up until at
    // least the next update, even with 0 show seconds.
    if (m_phase == Phase::Break && now >= m_phaseEnd)
        StartAd();
    else if (m_phase == Phase::Ad && now >= m_phaseEnd)
        Close();
    if (Showing())
        RefreshCard(now);
}

void TestAdNetwork::RefreshCard(double now) {
    Label* title = m_title.Get();
    Label* countdown = m_countdown.Get();
    if (title == nullptr || countdown == nullptr)
        return;
    if (m_phase == Phase::Break) {
        title->SetText("Ad break");
        countdown->SetText("");
        return;
    }
    title->SetText(m_kind == Kind::Reward ? "Rewarded video" : "Interstitial");
    // Rounds up, so 4.2 seconds left read 5 and the last fraction still reads 1; a deadline
    // already passed reads 0, not a negative number.
    const int left = static_cast<int>(std::ceil(std::max(0.0, m_phaseEnd - now)));
    countdown->SetText(std::to_string(left));
}

} // namespace game

/*
 * Builds and drives the layer that flies coins to a counter, bursts hit particles and plays the
 * heart, reward, cue and level-clear overlays. CreateDefault wires the node tree while it is
 * switched off; Awake claims the shared instance, stocks both pools and hides overlays. Coins and
 * hit particles are taken from a pool, shown, and put back from a delayed callback, and coins pay
 * their amount as they land. Delayed work holds Refs and asks them again, since the manager or a
 * node may be gone by then.
 */
#include "game/screens/UIItemManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/EffectPlayer.h"
#include "game/screens/UITweens.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectNode;

// A function-local static is constructed on first use, so the slot is ready however early it is
// asked for.
engine::Ref<UIItemManager>& InstanceSlot() {
    static engine::Ref<UIItemManager> instance;
    return instance;
}

constexpr glm::vec2 kCoinSize{64.0f, 64.0f};
// A hit's particles are born at once and live 0.5 s, so after 2 s the burst has faded and its
// object can go back to the pool.
constexpr float kHitLife = 2.0f;

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size delta is the size itself. A layer that should fill its parent sets its anchors to {0, 0}
// and {1, 1} afterwards.
RectNode* Node(const char* name, GameObject* parent, glm::vec2 size, glm::vec2 at = glm::vec2(0.0f)) {
    GameObject* object = GameObject::Create(name, parent);
    auto* node = object->AddComponent<RectNode>();
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

Image* Picture(const char* name, GameObject* parent, const char* sprite, glm::vec2 size,
               glm::vec2 at = glm::vec2(0.0f)) {
    RectNode* node = Node(name, parent, size, at);
    auto* image = node->GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    // Pictures let clicks through, so flying coins and glows do not catch them; a picture that
    // serves as a button must switch this back on, as the claim button does.
    image->raycastTarget = false;
    return image;
}

AudioPlayer* Sound() {
    return AudioPlayer::Instance();
}

} // namespace

// An instance under destruction counts as none, so a new manager can claim the slot in Awake
// before the old one's OnDestroy has run.
UIItemManager* UIItemManager::Instance() {
    UIItemManager* instance = InstanceSlot().Get();
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

// Turns an amount into a number of flying coins by integer division: 2 gives 0, 20 gives 6, 30 to
// 99 give 10, 100 gives 12, and 999 and 1000 both give 32. The offsets 10 and 30 keep the count
// from falling back where one range meets the next. The last range has no cap: 3500 gives 40.
int UIItemManager::GetCoinShowCount(int coinNumber) {
    if (coinNumber < 100)
        return std::min(coinNumber / 3, 10);
    if (coinNumber < 1000)
        return coinNumber / 45 + 10;
    return coinNumber / 350 + 30;
}

UIItemManager* UIItemManager::CreateDefault(GameObject& canvas) {
    GameObject* object = GameObject::Create("UIItemManager", &canvas);
    // The object stays off until the fields below are filled, because Awake reads them: it makes
    // coins under the coin parent and hides the overlays it finds.
    object->SetActive(false);
    auto* layer = object->AddComponent<RectNode>();
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    auto* manager = object->AddComponent<UIItemManager>();
    manager->coinParent = Node("Coins", object, {0, 0});

    GameObject* hits = GameObject::Create("HitEffects", object);
    // ShowHitEff takes the height of its bursts from this object.
    hits->GetTransform().SetPosition({0.0f, 0.3f, 0.0f});
    manager->hitEffParent = hits;
    GameObject* coinHit = GameObject::Create("CoinHit", object);
    auto* sparkle = coinHit->AddComponent<engine::ParticleSystem>();
    // The sparkle loops but waits for Play: pay starts it as a coin lands, and the last coin of a
    // flight stops it. At 20 particles a second living 0.4 s, about 8 are visible at a time.
    sparkle->settings.looping = true;
    sparkle->settings.playOnAwake = false;
    sparkle->settings.rateOverTime = 20.0f;
    sparkle->settings.startLifetime = 0.4f;
    sparkle->settings.startSize = 0.03f;
    coinHit->AddComponent<EffectParticleLook>();
    manager->coinHitEff = sparkle;

    // The heart-gain layer: a dim background, the heart with its glow and its "+n".
    RectNode* heartLayer = Node("HeartGet", object, {0, 0});
    // The layer's colour is set by ShowHeartGet at each gain, since the animation fades it out.
    heartLayer->SetAnchors({0, 0}, {1, 1});
    // A picture without a sprite fills its rectangle with its colour.
    heartLayer->GetGameObject().AddComponent<Image>();
    manager->heartGet = heartLayer->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    // ShowHeartGet finds the glow, the heart and the label by child index 0, 1 and 2, so they must
    // be created in this order and anything new goes after them.
    RectNode* group = Node("HeartGroup", &heartLayer->GetGameObject(), {160, 160});
    Picture("Glow", &group->GetGameObject(), "Art/fx/glow", {260, 260});
    Picture("Heart", &group->GetGameObject(), "Art/icon/heart", {140, 140});
    RectNode* plus = Node("Plus", &group->GetGameObject(), {160, 80}, {44, -22});
    auto* label = plus->GetGameObject().AddComponent<engine::ui::Label>();
    label->fontSize = 56.0f;
    manager->heartGroup = group;
    manager->heartAimTrans = Node("HeartAim", &heartLayer->GetGameObject(), {10, 10}, {-190, 520});

    // The reward overlay: a dim layer, the chest in its glow, a row per amount and the claim button.
    RectNode* overlayNode = Node("ShopItemGet", object, {0, 0});
    overlayNode->SetAnchors({0, 0}, {1, 1});
    overlayNode->GetGameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.75f};
    auto* overlay = overlayNode->GetGameObject().AddComponent<ShopItemGetAnimation>();
    overlay->_canvasGroup = overlayNode->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    GameObject* box = &overlayNode->GetGameObject();
    overlay->boxBlurImage = Picture("BoxBlur", box, "Art/fx/glow", {520, 520}, {0, 160});
    overlay->boxBodyImage = Picture("BoxBody", box, "Art/icon/chest", {300, 300}, {0, 140});
    overlay->boxTopImage = Picture("BoxTop", box, "Art/fx/spark", {120, 120}, {0, 260});
    // Three entries are added to each list, so an index from 0 to 2 finds a sprite; for now they
    // share the same pictures.
    for (int kind = 0; kind < 3; ++kind) {
        overlay->boxBlurSprites.emplace_back("Art/fx/glow");
        overlay->boxBodySprites.emplace_back("Art/icon/chest");
        overlay->boxTopSprites.emplace_back("Art/fx/spark");
    }
    struct Row {
        const char* icon;
        std::vector<engine::Ref<engine::ui::Label>>* texts;
        float y;
    };
    // The rows stand 100 units apart. The pointer picks the list that receives the row's label, so
    // a row's icon and its list must be changed together.
    for (Row row : {Row{"Art/icon/coin", &overlay->coinTexts, -80.0f},
                    Row{"Art/icon/hold", &overlay->prop100Texts, -180.0f},
                    Row{"Art/icon/aim", &overlay->prop101Texts, -280.0f}}) {
        Picture("Icon", box, row.icon, {80, 80}, {-90, row.y});
        RectNode* amount = Node("Amount", box, {200, 80}, {60, row.y});
        auto* text = amount->GetGameObject().AddComponent<engine::ui::Label>();
        text->fontSize = 54.0f;
        row.texts->emplace_back(text);
    }
    Image* claim = Picture("Claim", box, "Art/ui/button_green", {360, 140}, {0, -440});
    claim->raycastTarget = true;
    // The click handler holds a Ref, so a click that comes after the overlay is gone does nothing.
    engine::Ref<ShopItemGetAnimation> held(overlay);
    claim->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([held] {
        if (ShopItemGetAnimation* o = held.Get())
            o->OnClaimBtnClick();
    });
    RectNode* claimText = Node("Text", &claim->GetGameObject(), {320, 110}, {0, 8});
    auto* claimLabel = claimText->GetGameObject().AddComponent<engine::ui::Label>();
    claimLabel->SetText("Claim");
    claimLabel->fontSize = 60.0f;
    manager->shopItemGetAnimation = overlay;
    manager->levelClearAnimation = LevelClearAnimation::Build(*object);
    manager->cueSkinGetAnimation = CueSkinGetAnimation::Build(*object);

    object->SetActive(true);
    return manager;
}

void UIItemManager::Awake() {
    // The first living manager claims the slot. A later one still sets up its own pools and
    // overlays, but Instance does not return it.
    if (Instance() == nullptr) {
        InstanceSlot() = this;
        m_isInstance = true;
    }
    // Two coins and two hit particles are made up front.
    Image* coins[2] = {takeCoin(), takeCoin()};
    // Both coins are taken before either goes back; taking and returning them one at a time would
    // hand out the same coin twice and leave only one in the pool.
    for (Image* coin : coins)
        returnCoin(*coin);
    engine::ParticleSystem* hits[2] = {takeHit(), takeHit()};
    for (engine::ParticleSystem* hit : hits) {
        hit->GetGameObject().SetActive(false);
        m_hitEffPool.emplace_back(hit);
    }
    if (ShopItemGetAnimation* overlay = shopItemGetAnimation.Get()) {
        overlay->GetGameObject().SetActive(false);
        if (engine::ui::CanvasGroup* group = overlay->_canvasGroup.Get())
            group->alpha = 0.0f;
    }
    if (engine::ui::CanvasGroup* layer = heartGet.Get())
        layer->GetGameObject().SetActive(false);
    if (CueSkinGetAnimation* overlay = cueSkinGetAnimation.Get())
        overlay->Init();
}

void UIItemManager::OnDestroy() {
    // The slot may already belong to a newer manager, and that entry must not be wiped.
    if (m_isInstance && InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Coins.

Image* UIItemManager::takeCoin() {
    // Pooled coins can be destroyed from outside, so dead entries are thrown away until a living
    // one turns up, and an empty pool makes a new coin. A reused coin keeps the state of its last
    // flight, so the caller sets its parent, scale, position, alpha and active state.
    while (!m_coinPoolLst.empty()) {
        engine::Ref<Image> coin = m_coinPoolLst.back();
        m_coinPoolLst.pop_back();
        if (Image* image = coin.Get(); image != nullptr && !image->IsBeingDestroyed())
            return image;
    }
    GameObject* parent = coinParent.Get() != nullptr ? &coinParent->GetGameObject() : &GetGameObject();
    return Picture("Coin", parent, "Art/icon/coin", kCoinSize);
}

// A coin flies under the caller's node, so it is moved back to the pool's parent; left there, it
// would be lost with that node. Return a coin once per take: a second return would put it in the
// pool twice and hand it to two flights.
void UIItemManager::returnCoin(Image& coin) {
    GameObject* parent = coinParent.Get() != nullptr ? &coinParent->GetGameObject() : &GetGameObject();
    coin.GetTransform().SetParent(&parent->GetTransform(), false);
    coin.GetGameObject().SetActive(false);
    m_coinPoolLst.emplace_back(&coin);
}

// Reports the amount through the event manager when there is one and otherwise raises the coin
// channel directly, so its listeners still hear of it. The sparkle is started only when it is not
// playing, so coins landing in quick succession do not restart it.
void UIItemManager::pay(int amount) {
    if (EventManager* hub = EventManager::Instance()) {
        hub->OnCoinAdd(amount);
    } else {
        auto& channel =
            engine::Engine::Current().GetAssets().Get<IntEventChannelSO>(EventManager::kCoinAddChannel);
        if (channel.HasListeners())
            channel.RaiseEvent(amount);
    }
    if (AudioPlayer* sound = Sound())
        sound->PlayUICoinGet();
    if (engine::ParticleSystem* hit = coinHitEff.Get(); hit != nullptr && !hit->IsPlaying())
        hit->Play();
}

void UIItemManager::FlyCoin(int showCnt, int realNumber, RectNode& showTrans, glm::vec2 startPos,
                            glm::vec2 endPos, std::function<void()> callback) {
    // Start and end are anchored positions under showTrans, where the coins are moved for the
    // flight. Coin i waits 0.05 * i s, sinks 100 units in 0.25 s and flies for 0.4 s, so of 12
    // coins the first lands at 0.65 s and the last at 1.2 s. This stagger makes the highest index
    // land last, which the payment below relies on.
    if (AudioPlayer* sound = Sound())
        sound->PlayUICoinAppear();
    if (showCnt <= 0) {
        // Nothing to fly (an amount below 3): the coins still reach the counter and the caller goes on.
        if (realNumber > 0)
            pay(realNumber);
        if (callback)
            callback();
        return;
    }
    // Integer division drops a remainder, which the last coin makes up: 100 shown as 12 coins
    // gives a share of 8, eleven coins pay 88 and the last pays 12. With fewer units than coins
    // the share is 0 and the last coin pays the whole amount.
    const int share = realNumber / showCnt;
    struct Flight {
        int landed = 0;
        int paid = 0;
    };
    // Each coin has its own lambda, so the running total and the callback are shared through
    // pointers rather than copied into each.
    auto flight = std::make_shared<Flight>();
    engine::Ref<UIItemManager> self(this);
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    for (int i = 0; i < showCnt; ++i) {
        Image* coin = takeCoin();
        RectNode* node = coin->GetGameObject().GetComponent<RectNode>();
        coin->GetTransform().SetParent(&showTrans.GetTransform(), false);
        coin->GetTransform().SetLocalScale(glm::vec3(1.0f));
        const glm::vec2 at =
            startPos + glm::vec2(m_random.Range(-200.0f, 200.0f), m_random.Range(-50.0f, 50.0f));
        node->SetAnchoredPosition(at);
        // The alpha is cleared before the coin is switched on; a pooled coin still has the full
        // alpha of its last flight and would show before its fade starts.
        coin->color.a = 0.0f;
        coin->GetGameObject().SetActive(true);
        const float step = 0.05f * static_cast<float>(i);
        UITweens::Fade(*coin, 1.0f, 0.25f).SetDelay(0.05f + step);
        engine::Ref<Image> held(coin);
        const bool last = i == showCnt - 1;
        engine::Sequence path = engine::Tweens::MakeSequence(&coin->GetGameObject());
        path.AppendInterval(step);
        path.Append(
            UITweens::AnchorPos(*node, at - glm::vec2(0.0f, 100.0f), 0.25f).SetEase(engine::Ease::InOutSine));
        path.Append(UITweens::AnchorPos(*node, endPos, 0.4f).SetEase(engine::Ease::InSine));
        path.AppendCallback([self, held, flight, done, share, last, realNumber] {
            UIItemManager* manager = self.Get();
            if (manager == nullptr)
                return;
            // The coin is pooled before the callback runs, so a flight started from the callback
            // can use it again.
            if (Image* image = held.Get())
                manager->returnCoin(*image);
            const int amount = last ? realNumber - flight->paid : share;
            flight->paid += amount;
            manager->pay(amount);
            if (!last)
                return;
            if (*done)
                (*done)();
            // The sparkle loops, so it has to be stopped explicitly. If another flight is still
            // landing coins, its next pay starts it again.
            if (engine::ParticleSystem* hit = manager->coinHitEff.Get())
                hit->Stop();
        });
    }
}

// ---------------------------------------------------------------------------------------------------------
// Hit particles.

engine::ParticleSystem* UIItemManager::takeHit() {
    while (!m_hitEffPool.empty()) {
        engine::Ref<engine::ParticleSystem> hit = m_hitEffPool.back();
        m_hitEffPool.pop_back();
        if (engine::ParticleSystem* p = hit.Get(); p != nullptr && !p->IsBeingDestroyed())
            return p;
    }
    GameObject* parent = hitEffParent.Get() != nullptr ? hitEffParent.Get() : &GetGameObject();
    GameObject* object = GameObject::Create("HitEffect", parent);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // Particles made in Awake are only stock for the pool, so they must wait until ShowHitEff
    // places and plays them.
    particles->settings.playOnAwake = false;
    particles->settings.duration = 0.5f;
    particles->settings.startLifetime = 0.5f;
    particles->settings.startSpeed = 0.4f;
    particles->settings.startSize = 0.025f;
    particles->settings.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    // One burst of 16 particles at time 0, each fading to transparent over its life, so none
    // vanishes abruptly.
    particles->settings.bursts = {{0.0f, 16}};
    particles->settings.colorOverLifetime = {{0.0f, glm::vec4(1.0f)},
                                             {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    object->AddComponent<EffectParticleLook>();
    return particles;
}

void UIItemManager::ShowHitEff(const glm::vec3& position, float scale) {
    engine::ParticleSystem* hit = takeHit();
    // Only x and z come from the caller; the height is that of the hit parent, 0.3 in the default
    // layer, so the bursts lie in one plane.
    const float depth = hitEffParent.Get() != nullptr ? hitEffParent->GetTransform().Position().y : 0.0f;
    hit->GetTransform().SetPosition({position.x, depth, position.z});
    // A pooled hit still has the scale of its last use, so it is set each time.
    hit->GetTransform().SetLocalScale(glm::vec3(scale));
    hit->GetGameObject().SetActive(true);
    hit->Play();
    engine::Ref<UIItemManager> self(this);
    engine::Ref<engine::ParticleSystem> held(hit);
    // The hit goes back to the pool only here, so it is not reused while it shows: three hits
    // within 2 s need three particle systems, one more than Awake makes.
    DelayToInvoke::DelayToInvokeBySecond(
        [self, held] {
            UIItemManager* manager = self.Get();
            engine::ParticleSystem* p = held.Get();
            if (manager == nullptr || p == nullptr)
                return;
            p->GetGameObject().SetActive(false);
            manager->m_hitEffPool.push_back(held);
        },
        kHitLife, &hit->GetGameObject());
}

// ---------------------------------------------------------------------------------------------------------
// Heart gain.

void UIItemManager::ShowHeartGet(int addCnt, glm::vec2 startPos) {
    // Nested completions form the timeline: the layer is opaque at 0.2 s, the glow is full at 0.4
    // s, the heart flies from 0.6 to 1.1 s, and the label then rises while heart and layer fade
    // until 1.5 s. Without the layer, the group or its three children nothing is shown, and the
    // event manager is not told from here.
    engine::ui::CanvasGroup* layer = heartGet.Get();
    RectNode* group = heartGroup.Get();
    if (layer == nullptr || group == nullptr || group->GetTransform().ChildCount() < 3)
        return;
    engine::Log::Info("ShowHeartGet");
    engine::Transform& g = group->GetTransform();
    auto* glow = g.GetChild(0).GetGameObject().GetComponent<Image>();
    auto* heart = g.GetChild(1).GetGameObject().GetComponent<Image>();
    auto* plus = g.GetChild(2).GetGameObject().GetComponent<engine::ui::Label>();
    auto* background = layer->GetGameObject().GetComponent<Image>();
    plus->SetText("+" + std::to_string(addCnt));
    // An earlier gain may still be playing on the same nodes, so the tweens on these parts are
    // cancelled before their start values are set.
    for (engine::Object* part : std::initializer_list<engine::Object*>{
             &layer->GetGameObject(), &group->GetGameObject(), &glow->GetGameObject(),
             &heart->GetGameObject(), &plus->GetGameObject()})
        engine::Tweens::Kill(*part);
    if (background != nullptr) {
        engine::Tweens::Kill(*background);
        // The previous gain faded this colour to transparent, so the dim has to be restored each
        // time.
        background->color = {0.0f, 0.0f, 0.0f, 0.7f};
    }
    layer->alpha = 0.0f;
    glow->GetTransform().SetLocalScale(glm::vec3(0.0f));
    heart->GetTransform().SetLocalScale(glm::vec3(0.4f));
    heart->color = engine::render::Color::White();
    engine::Tweens::Scale(heart->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    group->SetAnchoredPosition(startPos);
    g.SetLocalScale(glm::vec3(1.0f));
    plus->GetGameObject().SetActive(false);
    // The label rises by 66 at the end of a gain, from -22 to 44; without this reset each gain
    // would start it higher than the last.
    plus->GetGameObject().GetComponent<RectNode>()->SetAnchoredPosition({44.0f, -22.0f});
    // The layer takes input while the heart is on its way and gives it up at 1.1 s, before its own
    // fade begins.
    layer->interactable = true;
    layer->blocksRaycasts = true;
    layer->GetGameObject().SetActive(true);

    engine::Ref<UIItemManager> self(this);
    engine::Ref<engine::ui::CanvasGroup> heldLayer(layer);
    engine::Ref<RectNode> heldGroup(group);
    engine::Ref<Image> heldGlow(glow), heldHeart(heart), heldBackground(background);
    engine::Ref<engine::ui::Label> heldPlus(plus);
    UITweens::Fade(*layer, 1.0f, 0.2f).OnComplete([=] {
        RectNode* groupNode = heldGroup.Get();
        Image* glowImage = heldGlow.Get();
        if (groupNode == nullptr || glowImage == nullptr)
            return;
        groupNode->GetGameObject().SetActive(true);
        UITweens::AnchorPos(*groupNode, groupNode->AnchoredPosition() - glm::vec2(0.0f, 50.0f), 0.4f);
        engine::Tweens::Scale(glowImage->GetTransform(), 1.0f, 0.2f).OnComplete([=] {
            RectNode* node = heldGroup.Get();
            UIItemManager* manager = self.Get();
            if (node == nullptr || manager == nullptr)
                return;
            const glm::vec2 aim = manager->heartAimTrans.Get() != nullptr
                                      ? manager->heartAimTrans->AnchoredPosition()
                                      : glm::vec2(0.0f);
            const glm::vec2 from = node->AnchoredPosition();
            // The two coordinates run as separate tweens with different easings, which bends the
            // path into a curve. Each setter changes its own coordinate and reads the other
            // afresh, otherwise the tweens would overwrite each other.
            engine::Tweens::To<float>(
                node, [from] { return from.x; },
                [heldGroup](float x) {
                    if (RectNode* n = heldGroup.Get())
                        n->SetAnchoredPosition({x, n->AnchoredPosition().y});
                },
                aim.x, 0.5f)
                .SetEase(engine::Ease::OutCirc)
                .SetDelay(0.2f);
            engine::Tweens::To<float>(
                node, [from] { return from.y; },
                [heldGroup](float y) {
                    if (RectNode* n = heldGroup.Get())
                        n->SetAnchoredPosition({n->AnchoredPosition().x, y});
                },
                aim.y, 0.5f)
                .SetEase(engine::Ease::OutQuad)
                .SetDelay(0.2f);
            engine::Tweens::Scale(node->GetTransform(), 0.45f, 0.5f)
                .SetEase(engine::Ease::InSine)
                .SetDelay(0.2f);
            Image* dim = heldBackground.Get();
            if (dim == nullptr)
                return;
            // Delay and length equal those of the flight, so this completion marks the heart's
            // arrival; change the timings together. The whole ending hangs on this fade, so the
            // layer needs the Image that CreateDefault gives it.
            UITweens::Fade(*dim, 0.0f, 0.5f).SetDelay(0.2f).OnComplete([=] {
                if (Image* h = heldHeart.Get())
                    UITweens::Fade(*h, 0.0f, 0.2f);
                engine::ui::CanvasGroup* l = heldLayer.Get();
                if (l == nullptr)
                    return;
                l->interactable = false;
                l->blocksRaycasts = false;
                // The wait lets the heart's own 0.2 s fade finish first. The layer is then gone
                // after 0.4 s, just as the label's rise ends.
                UITweens::Fade(*l, 0.0f, 0.2f).SetDelay(0.2f).OnComplete([heldLayer] {
                    if (engine::ui::CanvasGroup* gone = heldLayer.Get())
                        gone->GetGameObject().SetActive(false);
                });
                if (engine::ui::Label* text = heldPlus.Get()) {
                    text->GetGameObject().SetActive(true);
                    if (RectNode* n = text->GetGameObject().GetComponent<RectNode>())
                        UITweens::AnchorPos(*n, n->AnchoredPosition() + glm::vec2(0.0f, 66.0f), 0.4f);
                }
                // The event manager is told on arrival and not when the show starts, so whatever
                // listens changes as the heart lands.
                if (EventManager* hub = EventManager::Instance())
                    hub->OnLifeStatusChange();
                if (AudioPlayer* sound = Sound())
                    sound->PlayHeartGet();
            });
        });
    });
}

void UIItemManager::ShowLevelClear(int starCnt, std::function<void()> callback) {
    // The banner takes over the callback, and the return keeps the fallback below from touching
    // the moved-from function.
    if (LevelClearAnimation* banner = levelClearAnimation.Get()) {
        banner->ShowLevelClear(starCnt, std::move(callback));
        return;
    }
    // No banner on this layer: the caller still goes on after the banner's time.
    if (callback)
        DelayToInvoke::DelayToInvokeBySecond(std::move(callback), LevelClearAnimation::kShowDelay +
                                                                      LevelClearAnimation::kPlainSeconds);
}

void UIItemManager::ShowShopReward(const EventRewardData& rewardData) {
    if (ShopItemGetAnimation* overlay = shopItemGetAnimation.Get())
        overlay->Show(rewardData);
}

// A missing overlay only costs the display: the call logs a warning and returns, so the caller has
// nothing to check.
void UIItemManager::ShowCueSkin(int cueId) {
    if (CueSkinGetAnimation* overlay = cueSkinGetAnimation.Get())
        overlay->Show(cueId);
    else
        engine::Log::Warning("No cue-obtained overlay on this layer; cue {} is not shown", cueId);
}

} // namespace game

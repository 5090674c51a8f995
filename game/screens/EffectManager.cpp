/*
 * Builds and runs the effects drawn over the table: pooled rings and bursts, the target-pocket
 * marker, the guiding hand, the banners and the buff heart. CreateDefault assembles the object
 * tree while it is inactive, then activates it; Awake indexes the pools by effect name and hides
 * the parts. Short effects are requested from a pool by name, placed, played and handed back after
 * their clip or particle duration, while the target ring stays out until its caller returns it.
 * Several methods find children by index, so the order in which CreateDefault adds them is part of
 * the contract.
 */
#include "game/screens/EffectManager.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/EffectLabel.h"
#include "game/screens/InGame.h"
#include "game/screens/UIManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

using engine::GameObject;
using engine::render::Color;

// The function-local static is constructed on first use, so the slot is ready however early it is
// asked for. It holds a Ref, not ownership.
engine::Ref<EffectManager>& InstanceSlot() {
    static engine::Ref<EffectManager> instance;
    return instance;
}

// Sizes on the table, in world units (a ball is about 0.057 across).
constexpr float kHandSize = 0.18f;
// The hand picture sits so that its fingertip rests on the ball.
constexpr glm::vec3 kFingerOnBall{0.008f, 0.0f, -0.082f};
// The legal and illegal marks sit at the ball's upper right.
constexpr glm::vec3 kMarkAt{0.05f, 0.0f, 0.05f};
constexpr float kMarkSize = 0.07f;
constexpr float kRingSize = 0.09f;

EffectSprite* AddSprite(GameObject& object, const char* texture, glm::vec2 size, EffectLayer layer,
                        Color color = Color::White()) {
    auto* sprite = object.AddComponent<EffectSprite>();
    sprite->texture = texture;
    sprite->size = size;
    sprite->layer = layer;
    sprite->color = color;
    return sprite;
}

// The offset is local to the parent, so parts keep their arrangement when the effect's root is
// moved to a ball or pocket.
GameObject* Child(GameObject* parent, const char* name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* child = GameObject::Create(name, parent);
    child->GetTransform().SetLocalPosition(local);
    return child;
}

// The name stored here is the key by which Return later finds the pool, so it has to equal the
// name the pool is registered under.
EffectPlayer* AddPlayer(GameObject& object, const char* name, float duration = 1.0f) {
    auto* player = object.AddComponent<EffectPlayer>();
    player->effName = name;
    player->duration = duration;
    return player;
}

engine::PropertyTrack Track(std::string path, std::string property, std::vector<engine::Keyframe> keys) {
    return {std::move(path), std::move(property), engine::Curve(std::move(keys))};
}

/// A clip pulsing an object's scale between two sizes.
engine::AnimationClip Pulse(std::string name, std::string path, float low, float high, float length,
                            bool loop) {
    // The scale goes from low to high at half the length and back to low, so a looping clip has no
    // jump at the seam: 0.9, 1.15 and 1.2 s give 0.9 at 0 s, 1.15 at 0.6 s and 0.9 at 1.2 s. Only
    // x and z are driven, the two axes of the table's plane. An empty path drives the animator's
    // own object; otherwise it names a child.
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    clip.length = length;
    for (const char* axis : {"localScale.x", "localScale.z"})
        clip.tracks.push_back(Track(path, axis, {{0.0f, low}, {length * 0.5f, high}, {length, low}}));
    return clip;
}

GameObject* BuildTargetBillard(GameObject* parent) {
    GameObject* root = GameObject::Create(EffectManager::kTargetBillard, parent);
    AddPlayer(*root, EffectManager::kTargetBillard);
    GameObject* ring = Child(root, "Ring");
    AddSprite(*ring, "Art/fx/ring", glm::vec2(kRingSize), EffectLayer::UnderBalls,
              {1.0f, 0.86f, 0.3f, 0.95f});
    // The ring has its own animator so that its pulse does not scale the root, where the sparkles
    // live. The particle system has to stay on the root, because GetTargetBillard looks for it
    // beside the player.
    auto* animator = ring->AddComponent<engine::Animator>();
    animator->AddClip(Pulse("idle", "", 0.9f, 1.15f, 1.2f, true));
    animator->Play("idle");
    auto* sparkles = root->AddComponent<engine::ParticleSystem>();
    sparkles->settings.looping = true;
    sparkles->settings.duration = 1.0f;
    sparkles->settings.startLifetime = 0.8f;
    sparkles->settings.startSpeed = 0.03f;
    sparkles->settings.startSize = 0.018f;
    sparkles->settings.shapeRadius = 0.035f;
    sparkles->settings.rateOverTime = 10.0f;
    sparkles->settings.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    sparkles->settings.colorOverLifetime = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)},
                                            {0.3f, glm::vec4(1.0f)},
                                            {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    root->AddComponent<EffectParticleLook>()->layer = EffectLayer::OverBalls;
    return root;
}

GameObject* BuildClickBillard(GameObject* parent) {
    GameObject* root = GameObject::Create(EffectManager::kClickBillard, parent);
    AddPlayer(*root, EffectManager::kClickBillard);
    AddSprite(*Child(root, "Ring"), "Art/fx/ring", glm::vec2(kRingSize), EffectLayer::UnderBalls);
    AddSprite(*Child(root, "Glow"), "Art/fx/glow", glm::vec2(kRingSize * 1.2f), EffectLayer::UnderBalls);
    // The animator sits on the root because PlayAnimationAt looks for it there, and scaling the
    // root spreads ring and glow together.
    auto* animator = root->AddComponent<engine::Animator>();
    engine::AnimationClip ripple;
    ripple.name = "ripple";
    // This length is also how long a played ripple stays out of its pool, 0.4 s, so it should
    // cover the last key.
    ripple.length = 0.4f;
    for (const char* axis : {"localScale.x", "localScale.z"})
        ripple.tracks.push_back(Track("", axis, {{0.0f, 0.5f}, {0.4f, 1.6f}}));
    animator->AddClip(std::move(ripple));
    return root;
}

GameObject* BuildBurst(GameObject* parent, const char* name, glm::vec4 color) {
    GameObject* root = GameObject::Create(name, parent);
    AddPlayer(*root, name);
    auto* burst = root->AddComponent<engine::ParticleSystem>();
    // PlayParticleAt returns the player after this duration. At 0.8 s it outlasts the 0.6 s life
    // of motes released at time zero, so they have faded before the player is handed back.
    burst->settings.duration = 0.8f;
    burst->settings.startLifetime = 0.6f;
    burst->settings.startSpeed = 0.35f;
    burst->settings.startSize = 0.05f;
    burst->settings.startColor = color;
    burst->settings.bursts = {{0.0f, 28}};
    burst->settings.colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    // The burst waits for PlayParticleAt, which moves the player into place before starting it.
    burst->settings.playOnAwake = false;
    // Soft glowing motes read better than hard sparks over a dark pocket.
    root->AddComponent<EffectParticleLook>()->texture = "Art/fx/glow";
    return root;
}

// The text is set slightly towards negative z from the ribbon's centre. Banners get a player like
// the pooled effects but are kept in PocketEffect's list instead of a pool.
GameObject* BuildBanner(GameObject* parent, const char* name, const char* text, Color tint) {
    GameObject* root = GameObject::Create(name, parent);
    AddPlayer(*root, name, 1.2f);
    AddSprite(*Child(root, "Ribbon"), "Art/ui/title_ribbon", {0.95f, 0.24f}, EffectLayer::OverBalls, tint);
    auto* label = Child(root, "Text", {0.0f, 0.0f, -0.012f})->AddComponent<EffectLabel>();
    label->text = text;
    label->pixelSize = 46;
    return root;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

void BuffEffect::Init() {
    GetGameObject().SetActive(false);
    // The icons are switched off one by one as well as the root, so activating the root later does
    // not bring back the one shown last.
    for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i)
        GetTransform().GetChild(i).GetGameObject().SetActive(false);
    buffId = -1;
    step = 0;
}

// ---------------------------------------------------------------------------------------------------------

EffectManager* EffectManager::Instance() {
    EffectManager* instance = InstanceSlot().Get();
    // An instance on its way out counts as none, so callers stop using it and a new manager can
    // take the slot in Awake.
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

// Each template is registered only if its path is still free, so one registered earlier is kept
// and calling this again changes nothing.
void EffectManager::RegisterTemplates() {
    using engine::Templates;
    if (!Templates::Has("Effect/target_billard"))
        Templates::Register("Effect/target_billard", BuildTargetBillard);
    if (!Templates::Has("Effect/click_billard"))
        Templates::Register("Effect/click_billard", BuildClickBillard);
    if (!Templates::Has("Effect/billard_pocketed"))
        Templates::Register("Effect/billard_pocketed", [](GameObject* parent) {
            return BuildBurst(parent, kBillardPocketed, {1.0f, 0.85f, 0.4f, 1.0f});
        });
    if (!Templates::Has("Effect/white_pocketed_reduce"))
        Templates::Register("Effect/white_pocketed_reduce", [](GameObject* parent) {
            return BuildBurst(parent, kWhitePocketedReduce, {1.0f, 0.35f, 0.3f, 1.0f});
        });
}

EffectManager* EffectManager::CreateDefault(GameObject* parent) {
    RegisterTemplates();
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    GameObject* object = GameObject::Create("EffectManager", parent);
    // Kept inactive while it is assembled: Awake works on the pool list and the part references
    // filled in below, so activation is the last step.
    object->SetActive(false);
    auto* manager = object->AddComponent<EffectManager>();
    for (const char* name : {kTargetBillard, kClickBillard, kBillardPocketed, kWhitePocketedReduce}) {
        // One name ties the chain together: the pool asks its factory, and the factory builds from
        // the template path made from the same name. A name added to this list also needs a
        // template in RegisterTemplates.
        auto& factory = assets.Get<EffectPlayerFactorySO>(std::string("Effect/Factory/") + name);
        factory.effName = name;
        factory.templatePath = std::string("Effect/") + name;
        auto& pool = assets.Get<EffectPlayerPoolSO>(std::string("Effect/Pool/") + name);
        pool.SetFactory(&factory);
        // Pooled players live under the manager's transform.
        pool.SetParent(&object->GetTransform());
        manager->effectPlayerPoolSOLst.push_back(&pool);
    }

    // The target pocket: a glowing fan over the mouth, a bright rim and an arrow bobbing into it.
    GameObject* marker = GameObject::Create("TargetPocket", object);
    // The mouth opens back into the table from the pocket.
    GameObject* mouth = Child(marker, "Mouth");
    // ShowTargetPocket turns the marker to face the given direction, and this half turn makes the
    // fan open the opposite way. Mouth has to stay the marker's first child and Rim the first
    // child of Mouth, since their angles are set by index.
    mouth->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    AddSprite(*mouth, "", {0.15f, 0.15f}, EffectLayer::UnderBalls, {1.0f, 0.84f, 0.25f, 0.55f});
    AddSprite(*Child(mouth, "Rim"), "", {0.09f, 0.09f}, EffectLayer::UnderBalls, {1.0f, 0.97f, 0.7f, 0.5f});
    GameObject* arrow = Child(marker, "Arrow", {0.0f, 0.0f, -0.1f});
    AddSprite(*arrow, "Art/fx/arrow", {0.085f, 0.085f}, EffectLayer::OverBalls, {1.0f, 0.9f, 0.3f, 1.0f});
    auto* bob = arrow->AddComponent<engine::Animator>();
    engine::AnimationClip bobbing;
    bobbing.name = "bob";
    bobbing.loop = true;
    bobbing.length = 0.9f;
    // The clip drives z itself, so the arrow swings between -0.11 and -0.08 whatever its starting
    // offset, one full swing in 0.9 s.
    bobbing.tracks.push_back(Track("", "localPosition.z", {{0.0f, -0.11f}, {0.45f, -0.08f}, {0.9f, -0.11f}}));
    bob->AddClip(std::move(bobbing));
    bob->Play("bob");
    GameObject* ring = Child(marker, "Ring");
    AddSprite(*ring, "Art/fx/ring", {0.14f, 0.14f}, EffectLayer::UnderBalls, {1.0f, 0.85f, 0.3f, 1.0f});
    auto* glowing = ring->AddComponent<engine::Animator>();
    glowing->AddClip(Pulse("glow", "", 0.9f, 1.1f, 1.0f, true));
    glowing->Play("glow");
    manager->targetPocket = marker;

    // The hands: the holding hand presses on the ball with its legal and illegal marks; the idle hand taps.
    GameObject* hands = GameObject::Create("Hand", object);
    // The order of children is fixed by handPart's callers: HoldHand is 0 and IdleHand is 1, and
    // under HoldHand come HandAnim 0, Illegal 1 and Legal 2. A part inserted between them would
    // make the accessors return the wrong object.
    GameObject* hold = Child(hands, "HoldHand");
    GameObject* pressing = Child(hold, "HandAnim");
    AddSprite(*Child(pressing, "Picture", kFingerOnBall), "Art/fx/hand", glm::vec2(kHandSize),
              EffectLayer::OverBalls);
    auto* press = pressing->AddComponent<engine::Animator>();
    // Not started here, unlike the idle hand's tap: HandHoldStart plays this clip and freezes it
    // on its first frame.
    press->AddClip(Pulse(kHandAnimation, "", 1.0f, 0.88f, 0.6f, true));
    AddSprite(*Child(hold, "Illegal", kMarkAt), "Art/fx/mark_bad", glm::vec2(kMarkSize),
              EffectLayer::OverBalls);
    AddSprite(*Child(hold, "Legal", kMarkAt), "Art/fx/mark_ok", glm::vec2(kMarkSize), EffectLayer::OverBalls);
    GameObject* idle = Child(hands, "IdleHand");
    AddSprite(*Child(idle, "Halo"), "Art/fx/ring", glm::vec2(kRingSize * 1.1f), EffectLayer::UnderBalls,
              {0.6f, 1.0f, 0.7f, 0.9f});
    // The tap animates its own object, so the halo beside it keeps its size while the hand
    // presses.
    GameObject* tapping = Child(idle, "Tap");
    AddSprite(*Child(tapping, "Picture", kFingerOnBall), "Art/fx/hand", glm::vec2(kHandSize),
              EffectLayer::OverBalls);
    auto* tap = tapping->AddComponent<engine::Animator>();
    tap->AddClip(Pulse("tap", "", 1.0f, 0.86f, 0.8f, true));
    tap->Play("tap");
    manager->handTrans = hands;

    // Banners across the table's far half.
    GameObject* banners = GameObject::Create("PocketEffect", object);
    auto* pocket = banners->AddComponent<PocketEffect>();
    const glm::vec3 bannerAt{0.0f, 0.2f, 0.55f};
    for (auto [name, text, tint] :
         {std::tuple{PocketEffect::kMulti, "MULTI SHOT!", Color{1, 1, 1, 1}},
          std::tuple{PocketEffect::kCombo, "COMBO!", Color{1.0f, 0.8f, 0.5f, 1}},
          std::tuple{PocketEffect::kCushion, "CUSHION SHOT!", Color{0.7f, 0.9f, 1, 1}},
          std::tuple{PocketEffect::kInRow, "IN A ROW", Color{1.0f, 0.7f, 0.9f, 1}}}) {
        GameObject* banner = BuildBanner(banners, name, text, tint);
        // The four banners share one spot on the table.
        banner->GetTransform().SetPosition(bannerAt);
        pocket->effectPlayerLst.emplace_back(banner->GetComponent<EffectPlayer>());
    }
    manager->pocketEffect = pocket;

    GameObject* buff = GameObject::Create("BuffEffect", object);
    manager->buffEffect = buff->AddComponent<BuffEffect>();

    // The heart: a soft glow under a beating heart, with sparkles rising from the pocket.
    GameObject* heart = GameObject::Create("BuffHeart", object);
    auto* view = heart->AddComponent<BuffHeartView>();
    GameObject* look = Child(heart, "Look");
    AddSprite(*Child(look, "Glow"), "Art/fx/glow", {0.2f, 0.2f}, EffectLayer::OverBalls,
              {1.0f, 0.6f, 0.7f, 1.0f});
    AddSprite(*Child(look, "Heart"), "Art/icon/heart", {0.11f, 0.11f}, EffectLayer::OverBalls);
    auto* beat = heart->AddComponent<engine::Animator>();
    // The clips name the child Look, so glow and heart beat together while the root, which carries
    // the sparkles, keeps its scale.
    beat->AddClip(Pulse("Eff_Heart", "Look", 0.92f, 1.1f, 0.7f, true));
    beat->AddClip(Pulse("Eff_Heart_Get", "Look", 1.0f, 1.45f, 0.35f, false));
    // Low and high are equal, so this clip holds the heart at its normal size.
    beat->AddClip(Pulse("Moveheart", "Look", 1.0f, 1.0f, 0.5f, true));
    view->buffAnimtor = beat;
    auto* sparks = heart->AddComponent<engine::ParticleSystem>();
    sparks->settings.looping = true;
    sparks->settings.startLifetime = 0.9f;
    sparks->settings.startSpeed = 0.04f;
    sparks->settings.startSize = 0.02f;
    sparks->settings.shapeRadius = 0.04f;
    sparks->settings.rateOverTime = 12.0f;
    sparks->settings.startColor = {1.0f, 0.6f, 0.7f, 1.0f};
    sparks->settings.colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    sparks->settings.playOnAwake = false;
    heart->AddComponent<EffectParticleLook>();
    view->eff = sparks;
    manager->buffHeartEffect = view;

    // Everything Awake reads is in place by now.
    object->SetActive(true);
    return manager;
}

// ---------------------------------------------------------------------------------------------------------

void EffectManager::Awake() {
    // The first live manager takes the slot and installs itself as the table's effects. A later
    // one still sets up its pools and parts, but m_isInstance stays false and OnDestroy then
    // leaves the shared slots alone.
    if (Instance() == nullptr) {
        InstanceSlot() = this;
        m_isInstance = true;
        TableEffects::Install(this);
    }
    m_effPoolDic.clear();
    for (EffectPlayerPoolSO* pool : effectPlayerPoolSOLst) {
        if (pool == nullptr)
            continue;
        // If two pools carry the same effect name, the later one in the list replaces the earlier.
        m_effPoolDic[pool->EffectName()] = pool;
        // The pools are assets and can reach Awake already filled; the flag keeps them from being
        // prewarmed again.
        if (!pool->HasBeenPrewarmed)
            pool->Prewarm(2);
    }
    engine::Log::Info("init dic");
    if (GameObject* marker = targetPocket.Get())
        marker->SetActive(false);
    if (PocketEffect* banners = pocketEffect.Get())
        banners->Init();
    if (BuffEffect* icon = buffEffect.Get())
        icon->Init();
    if (BuffHeartView* heart = buffHeartEffect.Get())
        heart->Init();
    HandHide();
    // One burst is kept out of sight for the whole run, so the first real one finds everything loaded.
    if (EffectPlayer* parked = GetEffectPlayer(kBillardPocketed))
        parked->GetTransform().SetPosition({15.0f, 15.0f, 15.0f});
}

void EffectManager::OnDestroy() {
    if (!m_isInstance)
        return;
    // The slot is cleared only while it still points here, since another manager may have taken it
    // once this one began to be destroyed.
    if (InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
    engine::InstallSlot<TableEffects>::Uninstall(this);
}

// ---------------------------------------------------------------------------------------------------------
// Pooled players.

EffectPlayerPoolSO* EffectManager::Pool(const std::string& name) const {
    auto found = m_effPoolDic.find(name);
    return found != m_effPoolDic.end() ? found->second : nullptr;
}

// Whoever receives a player owes it back through one of the Return overloads. Null means that the
// name has no pool or the pool gave nothing, and callers have to check for it.
EffectPlayer* EffectManager::GetEffectPlayer(const std::string& name) {
    EffectPlayerPoolSO* pool = Pool(name);
    EffectPlayer* player = pool != nullptr ? pool->Request().Get() : nullptr;
    if (player == nullptr) {
        // Said once per name: a missing effect would otherwise fill the log at every tap.
        if (m_missingLogged.insert(name).second)
            engine::Log::Error("Get EffectPlayer but not have name {}", name);
        return nullptr;
    }
    return player;
}

// The pool is found from the player's own name, so the caller need not remember where it came
// from. A player whose name has no pool is destroyed instead.
void EffectManager::Return(EffectPlayer& player) {
    if (EffectPlayerPoolSO* pool = Pool(player.Name())) {
        pool->Return(engine::Ref<EffectPlayer>(&player));
        return;
    }
    engine::Destroy(&player.GetGameObject());
}

void EffectManager::Return(EffectPlayer& player, float delay) {
    if (delay <= 0.0f) {
        Return(player);
        return;
    }
    // Both ends are held through Ref and looked up again when the delay is over, as either may be
    // gone by then. Without a manager the player is left as it is.
    engine::Ref<EffectPlayer> held(&player);
    engine::Ref<EffectManager> self(this);
    // Tied to the player: one destroyed meanwhile is simply forgotten.
    DelayToInvoke::DelayToInvokeBySecond(
        [held, self] {
            EffectPlayer* p = held.Get();
            EffectManager* m = self.Get();
            if (p == nullptr || p->IsBeingDestroyed())
                return;
            if (m != nullptr && !m->IsBeingDestroyed())
                m->Return(*p);
        },
        delay, &player.GetGameObject());
}

// The result is null only when no player was available. A non-null player is already due back in
// its pool, or is back there when it has no clip to play, so it may be adjusted straight away but
// not kept.
EffectPlayer* EffectManager::PlayAnimationAt(const std::string& name, const glm::vec3& position) {
    EffectPlayer* player = GetEffectPlayer(name);
    if (player == nullptr)
        return nullptr;
    player->GetTransform().SetPosition(position);
    engine::Animator* animator = player->GetGameObject().GetComponent<engine::Animator>();
    if (animator == nullptr || animator->StateNames().empty()) {
        Return(*player);
        return player;
    }
    // The first state stands for the whole effect: for the click effect that is "ripple", so its
    // player goes back after 0.4 s.
    const std::string state = animator->StateNames().front();
    // Starting from time zero matters because a reused player may still stand at the end of its
    // last run.
    animator->Play(state, 0.0f);
    Return(*player, animator->ClipLength(state));
    return player;
}

// Works like PlayAnimationAt, with the particle duration as the time until return: a burst from
// BuildBurst goes back after 0.8 s.
EffectPlayer* EffectManager::PlayParticleAt(const std::string& name, const glm::vec3& position) {
    EffectPlayer* player = GetEffectPlayer(name);
    if (player == nullptr)
        return nullptr;
    player->GetTransform().SetPosition(position);
    engine::ParticleSystem* particles = player->GetGameObject().GetComponent<engine::ParticleSystem>();
    if (particles == nullptr) {
        Return(*player);
        return player;
    }
    particles->Play();
    Return(*player, particles->settings.duration);
    return player;
}

void EffectManager::PlayWhitePocketedReduce(const glm::vec3& position) {
    PlayParticleAt(kWhitePocketedReduce, position);
}

// ---------------------------------------------------------------------------------------------------------
// TableEffects.

Color EffectManager::GetColorByBillardNumber(int number) const {
    // A negative index turns into a huge unsigned value, fails the bounds check and gets the
    // default colour, as does a number beyond the configured list.
    const std::size_t index = static_cast<std::size_t>(BillardColorIndex(number));
    if (index < selectBillardColorLst.size())
        return selectBillardColorLst[index];
    return TableEffects::GetColorByBillardNumber(number);
}

void EffectManager::PlayClickBillard(const glm::vec3& position, int number) {
    EffectPlayer* player = PlayAnimationAt(kClickBillard, position);
    if (player == nullptr)
        return;
    // The colour is set at every play because players are reused and still carry the previous
    // ball's tint. Only direct children are tinted, which covers the ring and the glow.
    const Color tint = GetColorByBillardNumber(number);
    engine::Transform& t = player->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        if (auto* sprite = t.GetChild(i).GetGameObject().GetComponent<EffectSprite>())
            sprite->color = tint;
}

void EffectManager::PlayBillardPocketed(const glm::vec3& position) {
    // The given height is replaced, so the burst plays at the common effect height even if the
    // ball has already dropped.
    PlayParticleAt(kBillardPocketed, {position.x, kEffectHeight, position.z});
}

void EffectManager::PlayMultiShot() {
    if (PocketEffect* banners = pocketEffect.Get())
        banners->PlayMultiShot();
}

void EffectManager::RequestInRowBanner() {
    if (PocketEffect* banners = pocketEffect.Get())
        banners->PlayInRow();
}

void EffectManager::ResetSpecialLevel() {
    if (PocketEffect* banners = pocketEffect.Get())
        banners->ResetSpecialLevel();
}

// No timed return is set here: the ring marks a ball for as long as the caller wants, and the
// caller gives it back through the Return overload that takes a particle system.
engine::ParticleSystem* EffectManager::GetTargetBillard() {
    EffectPlayer* player = GetEffectPlayer(kTargetBillard);
    if (player == nullptr)
        return nullptr;
    engine::ParticleSystem* particles = player->GetGameObject().GetComponent<engine::ParticleSystem>();
    if (particles == nullptr) {
        Return(*player);
        return nullptr;
    }
    particles->Play();
    return particles;
}

void EffectManager::Return(engine::ParticleSystem* effect) {
    if (effect == nullptr || effect->IsBeingDestroyed())
        return;
    // The player is found on the particle system's own object. An effect without one did not come
    // from these pools and is left running.
    if (EffectPlayer* player = effect->GetGameObject().GetComponent<EffectPlayer>()) {
        // Stopped before it goes back, so the next request does not receive a ring whose sparkles
        // are still running.
        effect->Stop(true);
        Return(*player);
    }
}

void EffectManager::ShowTargetPocket(const glm::vec3& position, const glm::vec3& forward, float range) {
    GameObject* marker = targetPocket.Get();
    if (marker == nullptr)
        return;
    engine::Transform& t = marker->GetTransform();
    t.SetPosition(position);
    glm::vec3 look{forward.x, 0.0f, forward.z};
    // Height is dropped so that the marker stays flat: a forward of (3, 5, 4) becomes (3, 0, 4)
    // and then (0.6, 0, 0.8). A direction pointing straight up or down leaves nothing to
    // normalize, and dividing by its zero length would spoil the rotation, so the previous one is
    // kept.
    if (glm::length(look) > 1e-5f)
        t.SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
    if (t.ChildCount() > 0) {
        GameObject& mouth = t.GetChild(0).GetGameObject();
        // Fan and rim take the same angle, so the bright edge keeps matching the mouth's opening.
        if (auto* sprite = mouth.GetComponent<EffectSprite>())
            sprite->angle = range;
        if (mouth.GetTransform().ChildCount() > 0)
            if (auto* rim = mouth.GetTransform().GetChild(0).GetGameObject().GetComponent<EffectSprite>())
                rim->angle = range;
    }
    marker->SetActive(true);
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayTragetPocketShow();
}

void EffectManager::HideTargetPocket() {
    if (GameObject* marker = targetPocket.Get())
        marker->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Hands.

GameObject* EffectManager::handPart(std::size_t first, int second) const {
    // Finds a part by child index: a negative second index means the first-level child itself,
    // otherwise one of its children. For example, (0, 2) is the legal mark under the holding hand.
    // A missing hand or an index past the end gives null, which the callers pass on or check.
    GameObject* hands = handTrans.Get();
    if (hands == nullptr || hands->GetTransform().ChildCount() <= first)
        return nullptr;
    engine::Transform& part = hands->GetTransform().GetChild(first);
    if (second < 0)
        return &part.GetGameObject();
    if (part.ChildCount() <= static_cast<std::size_t>(second))
        return nullptr;
    return &part.GetChild(static_cast<std::size_t>(second)).GetGameObject();
}

GameObject* EffectManager::HoldHand() const {
    return handPart(0);
}
GameObject* EffectManager::IdleHand() const {
    return handPart(1);
}
GameObject* EffectManager::IllegalMark() const {
    return handPart(0, 1);
}
GameObject* EffectManager::LegalMark() const {
    return handPart(0, 2);
}

engine::Animator* EffectManager::HandAnimator() const {
    GameObject* pressing = handPart(0, 0);
    return pressing != nullptr ? pressing->GetComponent<engine::Animator>() : nullptr;
}

namespace {
void Show(GameObject* part, bool shown) {
    if (part != nullptr)
        part->SetActive(shown);
}
} // namespace

void EffectManager::HandHide() {
    Show(HoldHand(), false);
    Show(IdleHand(), false);
    // HandHoldEnd switches the legal mark off, and HandHoldStart touches only the illegal one, so
    // the mark is restored here for the next hold. It stays unseen meanwhile because its parent is
    // hidden.
    Show(LegalMark(), true);
}

void EffectManager::HandIdle(const glm::vec3& position) {
    if (GameObject* hands = handTrans.Get())
        hands->GetTransform().SetPosition(position);
    Show(HoldHand(), false);
    Show(IdleHand(), true);
    Show(LegalMark(), true);
}

void EffectManager::HandHoldStart(const glm::vec3& position) {
    GameObject* hands = handTrans.Get();
    if (hands == nullptr)
        return;
    // A move left over from HandHoldEnd would finish with HandHide and take the hand away in the
    // middle of the new hold.
    engine::Tweens::Kill(hands->GetTransform());
    hands->GetTransform().SetPosition({position.x, kEffectHeight, position.z});
    Show(HoldHand(), true);
    Show(IllegalMark(), false);
    if (engine::Animator* animator = HandAnimator()) {
        // The order matters: the clip is started at normal speed from time zero, a zero-length
        // update applies its first pose, and only then is the speed set to 0. The hand so rests
        // still on the ball until HandHoldEnd lets the clip run again.
        animator->SetSpeed(1.0f);
        animator->Play(kHandAnimation, 0.0f);
        animator->Update(0.0f);
        animator->SetSpeed(0.0f);
    }
}

void EffectManager::HandHold(const glm::vec3& position, bool legal) {
    GameObject* hands = handTrans.Get();
    if (hands == nullptr)
        return;
    hands->GetTransform().SetPosition({position.x, kEffectHeight, position.z});
    // The identity rotation; glm takes w first.
    hands->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Exactly one of the two marks is on after each call, so this can be called repeatedly as the
    // ball is dragged over legal and illegal places.
    Show(IllegalMark(), !legal);
    Show(LegalMark(), legal);
    Show(IdleHand(), false);
}

// With no hand there is nothing to wait for and done runs at once; otherwise it runs when the
// one-second move ends. An empty done is allowed in both cases.
void EffectManager::HandHoldEnd(std::function<void()> done) {
    GameObject* hands = handTrans.Get();
    if (hands == nullptr) {
        if (done)
            done();
        return;
    }
    // Releases the pose that HandHoldStart froze, so the hand presses again while it leaves.
    if (engine::Animator* animator = HandAnimator())
        animator->SetSpeed(1.0f);
    Show(LegalMark(), false);
    engine::Ref<EffectManager> self(this);
    // The end of this move is what hides the hand. The manager is looked up again then, and done
    // is called even if it has gone, so a caller waiting on it is not left hanging.
    engine::Tweens::MoveLocalY(hands->GetTransform(), kEffectHeight, 1.0f).OnComplete([self, done] {
        if (EffectManager* m = self.Get())
            m->HandHide();
        if (done)
            done();
    });
}

// ---------------------------------------------------------------------------------------------------------
// The heart.

void EffectManager::ShowBuff(std::int32_t buffId, const glm::vec3& pocketPosition) {
    if (BuffHeartView* heart = buffHeartEffect.Get())
        heart->ShowBuff(buffId, pocketPosition);
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayBuffShow();
}

void EffectManager::HideBuff() {
    // Init serves as the hide here; Awake uses the same call to put the heart in its starting
    // state.
    if (BuffHeartView* heart = buffHeartEffect.Get())
        heart->Init();
}

void EffectManager::PlayBuffGet(const glm::vec3& pocketPosition) {
    (void)pocketPosition;
    if (BuffHeartView* heart = buffHeartEffect.Get())
        heart->Collect();
}

void EffectManager::BuffFly(const glm::vec3& pocketPosition, std::function<void()> done) {
    (void)pocketPosition;
    if (BuffHeartView* heart = buffHeartEffect.Get()) {
        // The heart lands on the in-game bar's shots heart, wherever the bar stands on this screen.
        const UIManager* screens = UIManager::Instance();
        // The cast gives null both when there is no such screen and when it is of another type, so
        // one check below covers both.
        const auto* hud =
            screens != nullptr ? dynamic_cast<const InGame*>(screens->Screen(UIType::InGame)) : nullptr;
        // Set anew for each flight, because the in-game screen may have changed since the last
        // one. Without that screen the goal is cleared, so an old one is not reused.
        heart->goalIconTrans = hud != nullptr ? hud->cueRestHeart : engine::Ref<engine::ui::RectNode>();
        heart->camera = camera;
        // The callback is handed to the heart here; when there is no heart it is called directly,
        // so the caller's sequence goes on in that case too. The sound below plays either way.
        heart->BuffFly(std::move(done));
    } else if (done)
        done();
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayBuffFly();
}

} // namespace game

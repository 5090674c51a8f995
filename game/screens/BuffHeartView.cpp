/*
 * Shows one heart through its stages: ShowBuff stands it in the pocket, Collect bursts it, and
 * BuffFly moves it to the goal and reports the landing. Step guards this order, so a call out of
 * turn does not start the next stage. m_flight numbers the flights; Init, ShowBuff and each new
 * flight raise it, which makes callbacks left from an earlier flight do nothing.
 */
#include "game/screens/BuffHeartView.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWorld.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/screens/AudioPlayer.h"

namespace game {

namespace {
constexpr std::int32_t kHeartBuff = 99;
constexpr float kLift = 0.12f;
} // namespace

void BuffHeartView::play(const char* state) {
    if (engine::Animator* animator = buffAnimtor.Get(); animator != nullptr && animator->HasState(state))
        animator->Play(state, 0.0f);
}

void BuffHeartView::Init() {
    ++m_flight;
    engine::Transform& t = GetTransform();
    // Tweens are killed before the scale is reset, or one still running would overwrite it.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(1.0f));
    if (engine::ParticleSystem* particles = eff.Get())
        particles->Stop(true);
    GetGameObject().SetActive(false);
    buffId = -1;
    pocket = glm::vec3(0.0f);
    step = Step::None;
}

void BuffHeartView::ShowBuff(std::int32_t id, const glm::vec3& pocketPosition) {
    if (id != kHeartBuff)
        return;
    ++m_flight;
    engine::Tweens::Kill(GetTransform());
    engine::Log::Info("show buff {} at {:.3f},{:.3f}", id, pocketPosition.x, pocketPosition.z);
    buffId = id;
    pocket = pocketPosition;
    GetTransform().SetPosition({pocketPosition.x, -0.02f, pocketPosition.z});
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    GetGameObject().SetActive(true);
    play("Eff_Heart");
    if (engine::ParticleSystem* particles = eff.Get())
        particles->Play();
    step = Step::Standing;
}

void BuffHeartView::Collect() {
    // A second collection, or one without a standing heart, is ignored, so the burst and sound
    // play once per showing.
    if (step != Step::Standing)
        return;
    step = Step::Collected;
    engine::Log::Info("get buff {}", buffId);
    if (engine::ParticleSystem* particles = eff.Get())
        particles->Stop();
    play("Eff_Heart_Get");
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayBuffGet();
}

void BuffHeartView::BuffFly(std::function<void()> done) {
    // With nothing to fly, done still runs so that the caller can go on. A flight that is cut
    // short by Init, ShowBuff or another BuffFly never calls its done.
    if (buffId != kHeartBuff || step != Step::Collected) {
        engine::Log::Info("use buff none!!!");
        if (done)
            done();
        return;
    }
    const std::uint32_t flight = ++m_flight;
    engine::Transform& t = GetTransform();
    glm::vec3 from = t.Position();
    from.y = kLift;
    t.SetPosition(from);
    // The target is read once, so an icon that moves during the flight is not followed. Its height
    // is replaced by kLift, and as only x and z are tweened, the heart stays at 0.12 throughout.
    const glm::vec3 target = Aim();
    const glm::vec3 aim{target.x, kLift, target.z};
    if (engine::ParticleSystem* particles = eff.Get())
        particles->Stop();
    play("Moveheart");
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Ref<BuffHeartView> self(this);
    // Swell, step back, then glide to the goal icon: 0.4 + 0.2 + 0.6 s, and the landing 0.05 s later.
    engine::Sequence flightPath = engine::Tweens::MakeSequence(&GetGameObject());
    flightPath.Append(engine::Tweens::Scale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
    flightPath.Append(engine::Tweens::MoveZ(t, from.z - 0.02f, 0.2f));
    flightPath.Append(engine::Tweens::MoveX(t, aim.x, 0.6f).SetEase(engine::Ease::OutCubic));
    // Join runs this beside the x move; the different easings bend the path into a curve.
    flightPath.Join(engine::Tweens::MoveZ(t, aim.z, 0.6f).SetEase(engine::Ease::OutQuad));
    flightPath.AppendCallback([self, flight, done = std::move(done)] {
        BuffHeartView* view = self.Get();
        if (view == nullptr || view->m_flight != flight)
            return; // taken away meanwhile: the flight lands nowhere
        if (AudioPlayer* sound = AudioPlayer::Instance())
            sound->PlayBuffFlyToAim();
        // The number is tested again after this delay, because the heart may be reset or shown
        // anew in between. Landing neither hides the heart nor changes step; Init does both.
        DelayToInvoke::DelayToInvokeBySecond(
            [self, flight, done] {
                BuffHeartView* landed = self.Get();
                if (landed == nullptr || landed->m_flight != flight)
                    return;
                engine::Log::Info("use buff {}", landed->buffId);
                if (done)
                    done();
            },
            0.05f, &view->GetGameObject());
    });
}

// The centre of the icon's rectangle is used, so its pivot does not matter. Without an icon, its
// canvas or a camera, the fixed goalIconPosition stands in.
glm::vec3 BuffHeartView::Aim() const {
    const engine::ui::RectNode* icon = goalIconTrans.Get();
    const engine::ui::Canvas* canvas = icon != nullptr ? icon->GetCanvas() : nullptr;
    if (canvas == nullptr || camera == nullptr)
        return goalIconPosition;
    return engine::ui::CanvasToWorld(*canvas, *camera, icon->LocalToCanvas(icon->LocalRect().Center()));
}

glm::vec3 BuffHeartView::Position() const {
    return GetTransform().Position();
}

bool BuffHeartView::Shown() const {
    return GetGameObject().ActiveSelf();
}

} // namespace game

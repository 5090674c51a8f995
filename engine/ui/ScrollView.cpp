/*
 * Moves a content node inside a view along one axis, by dragging, coasting and springing back.
 * Drag events place the content from the pointer's total travel, and LateUpdate measures that
 * movement as speed; after the release it pulls the content back to an end or lets it coast. Both
 * ask Offset how far the content is out of bounds, which rests on Extents bringing content and
 * view into one space. Notify runs last, from LateUpdate or SetNormalizedPosition, once the
 * content has its new place.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// A spring-back this close to its end (in units) lands on it.
constexpr float kRestDistance = 0.01f;

// How far a drag past the end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // The result grows with the stretch but stays below viewSize: with a view of 100, a stretch of
    // 100 shows as about 35.5 and one of -100 as about -35.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards the target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). The caller keeps the velocity, which carries the spring's motion from
    // one frame to the next.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float UnscaledDelta() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Time().unscaledDeltaTime : 0.0f;
}

} // namespace

RectNode* ScrollView::View() const {
    if (RectNode* view = viewport.Get())
        return view;
    return GetGameObject().GetComponent<RectNode>();
}

float ScrollView::ContentPosition() const {
    const RectNode* node = content.Get();
    return node != nullptr ? node->AnchoredPosition()[Axis()] : 0.0f;
}

void ScrollView::MoveContentTo(float position) {
    RectNode* node = content.Get();
    if (node == nullptr)
        return;
    glm::vec2 anchored = node->AnchoredPosition();
    anchored[Axis()] = position;
    node->SetAnchoredPosition(anchored);
}

void ScrollView::Extents(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const {
    const RectNode* view = View();
    const RectNode* node = content.Get();
    contentMin = contentMax = viewMin = viewMax = 0.0f;
    if (view == nullptr || node == nullptr)
        return;
    const int axis = Axis();
    const Rect viewRect = view->LocalRect();
    viewMin = viewRect.min[axis];
    viewMax = viewRect.Max()[axis];
    // The content's rect, brought into the view's space through the canvas.
    const Rect local = node->LocalRect();
    const float a = view->CanvasToLocal(node->LocalToCanvas(local.min))[axis];
    const float b = view->CanvasToLocal(node->LocalToCanvas(local.Max()))[axis];
    contentMin = std::min(a, b);
    contentMax = std::max(a, b);
    const float extra = (viewMax - viewMin) - (contentMax - contentMin);
    if (extra > 0.0f) {
        // Content shorter than the view lines up by its pivot.
        const float pivot = node->Pivot()[axis];
        // Widening the range to the view's length lets Offset line up one edge: content at 40..100
        // in a view of 0..100 with pivot 1 becomes 0..100 and needs no move.
        contentMin -= extra * pivot;
        contentMax += extra * (1.0f - pivot);
    }
}

float ScrollView::Offset(float delta) const {
    if (movementType == MovementType::Unrestricted)
        return 0.0f;
    float contentMin = 0.0f;
    float contentMax = 0.0f;
    float viewMin = 0.0f;
    float viewMax = 0.0f;
    Extents(contentMin, contentMax, viewMin, viewMax);
    contentMin += delta;
    contentMax += delta;
    // A positive result moves the content towards the high end. Content at -150..50 in a view of
    // 0..100 gives 50, and content at 20..220 gives -20.
    if (contentMax < viewMax)
        return viewMax - contentMax;
    if (contentMin > viewMin)
        return viewMin - contentMin;
    return 0.0f;
}

float ScrollView::NormalizedPosition() const {
    float contentMin = 0.0f;
    float contentMax = 0.0f;
    float viewMin = 0.0f;
    float viewMax = 0.0f;
    Extents(contentMin, contentMax, viewMin, viewMax);
    // Content at -50..150 in a view of 0..100 hides 100 units and gives 50 / 100 = 0.5. The result
    // is not clamped, so an elastic over-drag can take it outside 0..1.
    const float hidden = (contentMax - contentMin) - (viewMax - viewMin);
    if (hidden <= 0.0f)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 with the content's low end (bottom or left) in view, 1 with its high end.
    return (viewMin - contentMin) / hidden;
}

void ScrollView::SetNormalizedPosition(float value) {
    float contentMin = 0.0f;
    float contentMax = 0.0f;
    float viewMin = 0.0f;
    float viewMax = 0.0f;
    Extents(contentMin, contentMax, viewMin, viewMax);
    const float hidden = (contentMax - contentMin) - (viewMax - viewMin);
    // With 100 units hidden and a view starting at 0, a value of 0.25 puts the content's low end
    // at -25. The value is used unclamped.
    const float targetMin = viewMin - value * hidden;
    MoveContentTo(ContentPosition() + (targetMin - contentMin));
    Notify();
}

bool ScrollView::IsMoving() const {
    return m_dragging || m_velocity != 0.0f || Offset(0.0f) != 0.0f;
}

float ScrollView::PointerInView(glm::vec2 pixel) const {
    const RectNode* view = View();
    const Canvas* canvas = view != nullptr ? view->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return 0.0f;
    return view->CanvasToLocal(canvas->ScreenToCanvas(pixel))[Axis()];
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (!dragEnabled || !IsActiveAndEnabled())
        return;
    m_dragging = true;
    m_velocity = 0.0f;
    // Both starting points are kept so that OnDrag can work from the total travel and no error
    // builds up over the events.
    m_pointerStart = PointerInView(data.position);
    m_contentStart = ContentPosition();
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!m_dragging)
        return;
    float position = m_contentStart + (PointerInView(data.position) - m_pointerStart);
    // Offset takes a change from the present position, not a position. Adding its result puts
    // content that went too far exactly at the end.
    const float offset = Offset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic && offset != 0.0f) {
        float contentMin = 0.0f;
        float contentMax = 0.0f;
        float viewMin = 0.0f;
        float viewMax = 0.0f;
        Extents(contentMin, contentMax, viewMin, viewMax);
        // Lets the content stand a little past the end again: 100 beyond it in a view of 100 gives
        // an offset of -100, of which about 35.5 still shows.
        position -= RubberDelta(offset, viewMax - viewMin);
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(PointerEventData&) {
    // The measured speed stays in m_velocity, for LateUpdate to coast with.
    m_dragging = false;
}

void ScrollView::LateUpdate() {
    const float dt = UnscaledDelta();
    if (content.Get() == nullptr)
        return;
    const float position = ContentPosition();
    if (!m_dragging && dt > 0.0f) {
        const float offset = Offset(0.0f);
        if (movementType == MovementType::Elastic && std::abs(offset) < kRestDistance && offset != 0.0f) {
            // Close enough: settle exactly on the end, so the view comes to rest.
            MoveContentTo(position + offset);
            m_springVelocity = 0.0f;
            m_velocity = 0.0f;
        } else if (movementType == MovementType::Elastic && offset != 0.0f) {
            const float target = position + offset;
            MoveContentTo(SmoothDamp(position, target, m_springVelocity, elasticity, dt));
            m_velocity = 0.0f;
        } else if (inertia && m_velocity != 0.0f) {
            // The power makes the slowdown independent of the frame rate: at 0.135, a speed of 100
            // is about 36.7 after half a second and 13.5 after one.
            m_velocity *= std::pow(decelerationRate, dt);
            if (std::abs(m_velocity) < 1.0f)
                m_velocity = 0.0f;
            float next = position + m_velocity * dt;
            if (movementType == MovementType::Clamped) {
                const float clampOffset = Offset(next - position);
                if (clampOffset != 0.0f)
                    m_velocity = 0.0f;
                next += clampOffset;
            }
            MoveContentTo(next);
        } else {
            m_velocity = 0.0f;
        }
    }
    if (m_dragging && inertia && dt > 0.0f) {
        const float speed = (position - m_previousPosition) / dt;
        // Blending evens out jerky pointer steps: at a dt of 0.02 a fifth of the new speed is
        // taken in, from 0.1 up all of it.
        m_velocity = m_velocity + (speed - m_velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Read again after the moves above, so that they are not taken for drag speed in the next
    // frame.
    m_previousPosition = ContentPosition();
    Notify();
}

void ScrollView::Notify() {
    const float position = ContentPosition();
    if (position == m_lastNotified)
        return;
    // Stored before the call, so a listener that causes another Notify at the same position is not
    // told again.
    m_lastNotified = position;
    const float value = NormalizedPosition();
    onValueChanged.Invoke(vertical ? glm::vec2(0.0f, value) : glm::vec2(value, 0.0f));
}

} // namespace engine::ui

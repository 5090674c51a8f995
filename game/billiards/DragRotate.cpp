/*
 * Converts horizontal drag movement into a picture scroll, a rotation event and a rate-limited
 * tick sound. OnBeginDrag clears the tick counters, and OnDrag fills them until both the time and
 * the distance threshold are passed. Drags outside the player's time change nothing.
 */
#include "game/billiards/DragRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/ShotFlow.h"

#include <cmath>

namespace game {

void DragRotate::TakeImage() {
    image = GetGameObject().GetComponent<engine::ui::Image>();
    offset = {0.0f, 0.0f};
    if (engine::ui::Image* own = image.Get())
        own->textureOffset = offset;
}

void DragRotate::OnBeginDrag(engine::ui::PointerEventData&) {
    moveAll = 0.0f;
    audioSpend = 0.0f;
    m_warned = false;
}

void DragRotate::OnDrag(engine::ui::PointerEventData& data) {
    if (!ShotFlow::Instance().IsPlayerTime())
        return;
    // The cue turns by the movement over the screen's width: without a width there is nothing to turn by.
    if (engine::ui::Screen::Current().Size().x <= 0) {
        if (!m_warned)
            engine::Log::Warning("Fine rotation ignored: the screen has no width");
        m_warned = true;
        return;
    }
    const float x = data.delta.x;
    // The divisor is negative, so dragging 250 pixels to the right moves the offset by -0.5.
    offset.x += x / -kPixelsPerTexture;
    if (engine::ui::Image* own = image.Get())
        own->textureOffset = offset;
    if (cueRotateSO != nullptr)
        cueRotateSO->RaiseEvent(-x);
    moveAll += std::abs(x);
    const engine::TimeState& time = engine::Engine::Current().Time();
    if (time.frameCount != m_countedFrame) {
        m_countedFrame = time.frameCount;
        audioSpend += time.deltaTime;
    }
    // Both limits must be exceeded: 12 pixels within 0.05 s stay silent until later drag frames
    // add enough time.
    if (audioSpend > audioClipLength && moveAll > kTickDistance) {
        moveAll = 0.0f;
        audioSpend = 0.0f;
        BillardSound::Instance().PlayLittleRotate();
    }
}

} // namespace game

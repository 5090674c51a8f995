#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Image.h"
#include "game/foundation/EventChannelSO.h"

#include <cstdint>

#include <glm/vec2.hpp>

namespace game {

/// The fine-rotation strip: dragging it sideways during the player's time turns the cue a little (the
/// negated horizontal movement in pixels goes out on the fine-rotation channel), scrolls the strip's
/// picture with the finger and ticks at most once per tick length, after enough movement.
class DragRotate : public engine::Component,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler {
public:
    /// Pixels of movement a tick needs.
    static constexpr float kTickDistance = 10.0f;
    /// Pixels of movement that scroll the strip's picture by its whole width.
    static constexpr float kPixelsPerTexture = 500.0f;

    /// The strip's own picture, whose texture offset scrolls.
    engine::Ref<engine::ui::Image> image;
    /// The texture offset.
    glm::vec2 offset{0.0f};
    /// The fine-rotation channel (the cue listens); may be empty.
    FloatEventChannelSO* cueRotateSO = nullptr;
    /// Shortest seconds between two ticks.
    float audioClipLength = 0.1f;
    /// Pixels dragged since the last tick.
    float moveAll = 0.0f;
    /// Seconds since the last tick.
    float audioSpend = 0.0f;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override { TakeImage(); }
    void OnEnable() override { TakeImage(); }

private:
    void TakeImage();

    /// The frame whose time was last counted: several moves in one frame count its time once.
    std::int64_t m_countedFrame = -1;
    bool m_warned = false;
};

} // namespace game

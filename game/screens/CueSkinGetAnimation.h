#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace game {

/// The overlay that shows a cue the player has just obtained (bought, or completed from pieces), over every
/// screen and outside the screen stack: the cue's picture, its name and grade, and Continue. This plain
/// version shows the cue's icon; the cue collection's own overlay replaces it.
class CueSkinGetAnimation : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> cueIcon;
    engine::Ref<engine::ui::Label> nameText;
    /// The cue shown, or -1.
    std::int32_t cueId = -1;

    /// Hidden, no cue.
    void Init();
    /// A known cue: fades in over 0.2 s (input on 1.2 s after the show, the cue-get sound at 0.3 s) and
    /// refreshes which cues the player owns. An unknown id hides the overlay and logs an error.
    void Show(std::int32_t id);
    /// Input off, fades out over 0.2 s, then hidden.
    void Hide();
    /// Continue: hides, with the click.
    void OnContinueBtnClick();
    [[nodiscard]] bool Shown() const { return GetGameObject().ActiveSelf(); }

    /// Builds the overlay, hidden, as a full-screen layer under the parent.
    static CueSkinGetAnimation* Build(engine::GameObject& parent);

private:
    /// Counts the showings, so a wait of an earlier showing does nothing.
    std::uint32_t m_showing = 0;
};

} // namespace game

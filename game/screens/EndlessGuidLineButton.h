#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectNode.h"

#include <glm/vec2.hpp>

#include <string>

namespace game {

/// The start-with-the-long-guide-line button (after a rewarded video) beside a popup's plain start button.
/// It shows only once the Aim prop is behind the player and a video is ready; the start button then makes
/// room for it, and takes the whole row back otherwise.
class EndlessGuidLineButton : public engine::Component {
public:
    /// The plain start button beside it.
    engine::Ref<engine::ui::RectNode> playBtnTrans;
    glm::vec2 playBtnOriginSize{0.0f};
    glm::vec2 playBtnSize{0.0f};
    glm::vec2 playBtnOriginPosition{0.0f};
    glm::vec2 playBtnPosition{0.0f};

    /// Shows or hides the button for the placement's readiness, placing the start button to match.
    void Init(const std::string& placement);
};

} // namespace game

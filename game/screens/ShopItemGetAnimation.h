#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "game/records/EventRewardData.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

/// The overlay that shows what a purchase or a reward gave: coins fly straight to the counter; a chest
/// (reward ids 600..699) opens with the amounts of its coins and props, and its claim button flies the
/// coins. The rewards themselves were granted before it shows.
class ShopItemGetAnimation : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    /// The chest's three pictures and one sprite per chest kind (index: reward id - 600).
    engine::Ref<engine::ui::Image> boxTopImage, boxBodyImage, boxBlurImage;
    std::vector<std::string> boxTopSprites, boxBodySprites, boxBlurSprites;
    /// Texts that show the amounts of coins and of props 100 and 101.
    std::vector<engine::Ref<engine::ui::Label>> coinTexts, prop100Texts, prop101Texts;
    /// Where its coins fly to, in points of the overlay's parent.
    glm::vec2 coinIconPosition{-190.0f, 540.0f};
    EventRewardData eventReward;
    /// Refreshes the double-star countdown on screen when such a reward is claimed (none by default).
    std::function<void()> doubleStarTimeChanged;

    /// Shows the reward; an id it does not know shows nothing and waits for no claim.
    void Show(const EventRewardData& reward);
    /// Input off, fades out over 0.2 s, then hidden.
    void Hide();
    /// Claims the shown reward: lives and double-star displays refresh, coins fly; then hides.
    void OnClaimBtnClick();
    /// Animation events of the chest ("sfx_card_show").
    void OnAnimationAction(const std::string& name);

    /// Whether the overlay is up.
    [[nodiscard]] bool Shown() const;

private:
    void flyCoins(int amount);
};

} // namespace game

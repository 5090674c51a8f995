#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/foundation/EventChannelSO.h"

namespace game {

/// The power slider beside an interface slider of 0..1: dragged to set the power, released to shoot.
/// Every value change shows the whole percent, fills the bar, speeds the bar's scrolling texture and
/// tells the cue through the power channel; a release above the threshold during the player's time
/// takes the shot, and every release springs the slider back to 0. The slider takes the pointer only
/// while the game waits for the player. Its icon is the current cue skin's, from the scene's skin buffer
/// (the plain cue while the scene has none).
class PowerSlider : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    /// A release must be above this power to shoot.
    static constexpr float kShotThreshold = 0.03f;
    /// Seconds the slider takes to spring back to 0.
    static constexpr float kSpringBackSeconds = 0.2f;

    /// The power channel (the cue listens); may be empty.
    FloatEventChannelSO* powerValueChangeSO = nullptr;
    engine::Ref<engine::ui::Label> rateText;
    /// The bar whose fill shows the power and whose texture scrolls up faster the more power there is.
    engine::Ref<engine::ui::Image> fillVelImage;
    /// The cue catalogue; the running engine's when null.
    CueSkinDataSet* cueSkinDataSet = nullptr;
    /// The current cue skin's icon.
    engine::Ref<engine::ui::Image> iconImage;
    /// Scroll speed of the fill texture (texture heights a second).
    float rateVel = 0.0f;
    bool isPointDown = false;
    /// The channel announcing a new current cue skin (the notification hub's); may be empty.
    IntEventChannelSO* cueSkinChangeSO = nullptr;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    /// The shot release.
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    /// The slider's value-changed event.
    void OnValueChange(float rate);
    /// Interactable exactly when the state is the player's (GameState::Player).
    void OnStateChange(int state);
    /// Shows the icon of the player's current skin (the id passed is not used).
    void OnCueSkinChange(int cueId);
    /// Slider value 0.
    void InitStatus();

    /// The slider beside this component, or null.
    [[nodiscard]] engine::ui::Slider* GetSlider() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCurrentIcon();

    engine::ListenerId m_cueSkinListener = 0;
};

} // namespace game

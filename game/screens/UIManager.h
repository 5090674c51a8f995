#pragma once

#include "game/records/LevelEnums.h"
#include "game/records/UIType.h"
#include "game/screens/ScreenFlowServices.h"
#include "game/screens/ScreenOverlays.h"
#include "game/screens/UIBase.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

/// A registry row: the screen that serves a type.
struct UIInfo {
    UIType uiType = UIType::MainMenu;
    engine::Ref<UIBase> uiBase;
};

/// The one screen manager of the main scene: every screen is registered under a type and shown and
/// hidden through a stack whose top takes input while those below stay visible with input off. Popups
/// that take an argument read it from the context value the matching operation stores just before the
/// push. The first manager to wake is the instance and sets up every registered screen (hidden); a later
/// one does nothing. It ends with its scene. Build it on an inactive object, register the rows, then
/// activate the object.
class UIManager : public engine::Component {
public:
    /// The manager while it lives, else null.
    [[nodiscard]] static UIManager* Instance();

    /// Adds a registry row (layout data, before the object wakes).
    void Register(UIType type, UIBase* screen);
    /// The purchase-wait, ad-break and tutorial overlays (layout data).
    engine::Ref<IapLoading> iapLoading;
    engine::Ref<Adbreak> adbreak;
    engine::Ref<Tutorial> tutorial;
    /// Makes a level the current one before the pre-level popup opens (the game flow sets it).
    std::function<void(GameMode mode, int level)> levelLoader;

    /// Pauses the top screen, then enters and pushes the type's screen.
    void PushUI(UIType type);
    /// Pops and exits the top screen, then resumes the one below.
    void PopUI();
    /// Replaces the top screen: a pop, then a push.
    void ShowUI(UIType type);
    void ShowPopUp(UIType type) { PushUI(type); }
    /// Exits every screen, top first, resuming none.
    void PopAll();
    /// Repeats the set-up of every registered screen.
    void init();

    void ShowLifeSupplementPopup(int origin);
    void ShowQuitConfirmPop(int type);
    void ShowPropSupplement(int id);
    void ShowShop(const std::string& origin);
    void ShowSpecial(GameMode mode);
    void ShowBoxPop(std::function<void(int)> callback);
    void ShowLevelSelectPop(GameMode mode, int level);

    void ShowIapLoading(std::function<void()> callback);
    void HideIapLoading();
    /// Shows the ad break then the interstitial when one is ready under the placement (the callback gets
    /// true first); otherwise the callback gets false at once and nothing shows.
    void ShowAdbreak(const std::string& name, std::function<void(bool)> callback = {});
    void HideAdbreak();
    void TutorialShow(int tutorialIndex, int step);
    void TutorialHide();

    [[nodiscard]] const std::string& LifeSupplyOrigin() const { return lifeSupplyOrigin; }
    [[nodiscard]] int QuitType() const { return quitType; }
    [[nodiscard]] int PropId() const { return propId; }
    [[nodiscard]] const std::string& ShopOrigin() const { return shopOrigin; }
    [[nodiscard]] GameMode SpecialMode() const { return specialMode; }
    [[nodiscard]] const std::function<void(int)>& BoxEndAction() const { return boxEndAction; }

    /// The open screens, bottom first.
    [[nodiscard]] std::vector<UIBase*> Stack() const;
    /// The screen on top, or null.
    [[nodiscard]] UIBase* Top() const;
    /// The screen registered for the type (the first row's when none is).
    [[nodiscard]] UIBase* Screen(UIType type) const { return getUiBase(type); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The type's screen: the first row of that type, else (with a logged error) the first row's.
    [[nodiscard]] UIBase* getUiBase(UIType type) const;

    std::vector<UIInfo> uiBaseArry;
    std::vector<engine::Ref<UIBase>> uiBaseStack;
    std::string lifeSupplyOrigin;
    int quitType = 0;
    int propId = 0;
    std::string shopOrigin;
    GameMode specialMode = GameMode::Normal;
    std::function<void(int)> boxEndAction;
    bool m_isInstance = false;
    /// The game flow's screens and sounds, installed while this manager is the instance.
    ScreenFlowServices m_flowServices;
    /// The rate-us popup's host, installed likewise.
    ScreenRateUsPopUpHost m_rateUsHost;
};

} // namespace game

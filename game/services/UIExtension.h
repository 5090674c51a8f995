#pragma once

#include "game/foundation/SaveStoreHooks.h"
#include "game/services/ChooseData.h"
#include "game/services/WebConnecting.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace game {

class CueSkinDataSet;

/// The overlay over every screen that hosts the local-or-cloud choice and the connection wait, built from
/// the template "UIExtension" on first use and kept for the rest of the run (its own canvas, drawn above
/// the screens). It is the save bridge's choice dialog, and refreshes the cues the player owns once a cloud
/// copy has been taken.
class UIExtension : public engine::Component, public ICloudChoiceDialog {
public:
    static constexpr const char* kTemplate = "UIExtension";
    /// The overlay's canvas draws above the screens' (and takes the pointer first).
    static constexpr int kSortingOrder = 100;

    /// The overlay, created from the template on first use (registered then if needed); null when it
    /// cannot be built (logged) or no engine runs.
    [[nodiscard]] static UIExtension* Instance();
    /// The choice dialog the save bridge is given: it opens the overlay's dialog (creating the overlay
    /// when needed). Without an overlay the choice stays open, so neither copy is lost.
    [[nodiscard]] static ICloudChoiceDialog& Dialog();
    /// Registers the template "UIExtension" (again after the templates were cleared).
    static void RegisterTemplate();

    // Layout data.
    engine::Ref<ChooseData> chooseData;
    engine::Ref<WebConnecting> webConnecting;
    /// The cue catalogue whose ownership FreshCueGotStatus refreshes; the running engine's when null.
    CueSkinDataSet* cueSkinDataSet = nullptr;

    /// Opens the choice dialog (ChooseData::Show).
    void ShowChooseData(const std::string& userId, const SaveDictionary& local, const SaveDictionary& cloud,
                        std::function<void()> keepLocal, std::function<void()> keepCloud) override;
    /// Asks the cue catalogue to recompute which cues the player owns.
    void FreshCueGotStatus();

protected:
    void OnDestroy() override;
};

} // namespace game

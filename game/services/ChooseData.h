#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <array>
#include <functional>
#include <string>

namespace game {

/// The local-or-cloud choice after the two copies of the save disagree: a dimmed layer with a panel that
/// shows, for each copy, its coins, its Hold and Aim props, its Normal level and when it was saved, the
/// player's id, and one button per copy. A button hides the dialog and then runs that copy's action.
class ChooseData : public engine::Component {
public:
    /// Labels of one side, in order: coins, Hold props, Aim props, level, saved time.
    static constexpr std::size_t kLabelCount = 5;
    using SideTexts = std::array<std::string, kLabelCount>;

    /// The texts one side shows for a save dictionary; missing keys show their defaults ("0", "Level 1",
    /// no saved time).
    [[nodiscard]] static SideTexts TextsOf(const SaveDictionary& save);

    // Layout data.
    /// The dimmed full-screen layer (on this object) and the panel.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> popGroup;
    std::array<engine::Ref<engine::ui::Label>, kLabelCount> localTexts;
    std::array<engine::Ref<engine::ui::Label>, kLabelCount> cloudTexts;
    engine::Ref<engine::ui::Label> userIdText;

    std::function<void()> select_local_action;
    std::function<void()> select_cloud_action;

    /// Fills both sides and the id and keeps the two actions (replacing earlier ones); opens the dialog
    /// unless it is open already, in which case only the texts and actions are renewed.
    void Show(const std::string& userId, const SaveDictionary& local, const SaveDictionary& cloud,
              std::function<void()> onLocal, std::function<void()> onCloud);
    /// Closes the dialog: the panel shrinks and fades, then the layer fades and the dialog switches off.
    void Hide();
    void OnLocalBtnClick();
    void OnCloudBtnClick();

    [[nodiscard]] bool Showing() const { return showing; }

private:
    static void Fill(const std::array<engine::Ref<engine::ui::Label>, kLabelCount>& labels,
                     const SaveDictionary& save);

    bool showing = false;
};

} // namespace game

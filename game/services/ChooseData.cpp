/*
 * Lets the player choose between a local and a cloud save: both are turned into short texts, shown
 * in two sets of labels, and the button pressed runs its callback. Calling Show() on an open
 * dialog renews the texts and callbacks without replaying the opening. Hide() clears the flag at
 * once, but with a background group the object stays active until the fade ends.
 */
#include "game/services/ChooseData.h"

#include "game/billiards/BillardSound.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/screens/UITweens.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace game {

namespace {

constexpr float kPanelFromScale = 0.4f;

/// A stored value as the player reads it: a number as its digits, a text as it stands.
std::string ValueText(const SaveDictionary& save, const char* key, const char* fallback) {
    if (!save.is_object() || !save.contains(key))
        return fallback;
    const SaveDictionary& value = save.at(key);
    // Text is returned directly because dump() would put quotes around it; a number such as 250
    // comes out as plain digits.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return fallback;
    return value.dump();
}

/// A stored integer, or a text holding one; none otherwise.
std::optional<std::int64_t> IntegerOf(const SaveDictionary& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Casting a double outside the 64-bit range is undefined, so it is refused first; NaN
        // fails the comparisons too. The cast drops the fraction: 12.9 gives 12.
        if (number >= -9.0e18 && number <= 9.0e18)
            return static_cast<std::int64_t>(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Parsing stops at the first foreign character, so the end is checked as well: 12 passes,
        // 12a does not.
        if (error == std::errc() && end == text.data() + text.size())
            return parsed;
    }
    return std::nullopt;
}

std::string LevelText(const SaveDictionary& save) {
    std::int64_t level = 1;
    // An unreadable value becomes 0 and is clamped to 1, and progress beyond the maximum shows the
    // maximum.
    if (save.is_object() && save.contains("NormalLevelProgress"))
        level = std::clamp<std::int64_t>(IntegerOf(save.at("NormalLevelProgress")).value_or(0), 1,
                                         DataBase::NormalLevelMax);
    return "Level " + std::to_string(level);
}

std::string SavedText(const SaveDictionary& save) {
    if (!save.is_object() || !save.contains("savedTime"))
        return {};
    const std::optional<std::int64_t> stamp = IntegerOf(save.at("savedTime"));
    if (!stamp)
        return {};
    const DateTime at = ApplicationModel::TimeStampToDateTime(*stamp);
    // Fields are padded with zeros, so month 3 shows as 03; the time goes on a second line.
    return fmt::format("Saved: {:04}/{:02}/{:02}\n{:02}:{:02}", at.year, at.month, at.day, at.hour,
                       at.minute);
}

void ClickSound() {
    BillardSound::Instance().PlayUIButtonClick();
}

} // namespace

ChooseData::SideTexts ChooseData::TextsOf(const SaveDictionary& save) {
    // The order here is the order of the labels, since Fill() pairs them by index; change both
    // together.
    return {ValueText(save, "CurrentCoin", "0"), ValueText(save, "PropHoldCount", "0"),
            ValueText(save, "PropAimCount", "0"), LevelText(save), SavedText(save)};
}

void ChooseData::Fill(const std::array<engine::Ref<engine::ui::Label>, kLabelCount>& labels,
                      const SaveDictionary& save) {
    const SideTexts texts = TextsOf(save);
    for (std::size_t i = 0; i < kLabelCount; ++i)
        if (engine::ui::Label* label = labels[i].Get())
            label->SetText(texts[i]);
}

void ChooseData::Show(const std::string& userId, const SaveDictionary& local, const SaveDictionary& cloud,
                      std::function<void()> onLocal, std::function<void()> onCloud) {
    Fill(localTexts, local);
    Fill(cloudTexts, cloud);
    // An empty id clears the label, so one from an earlier call does not remain.
    if (engine::ui::Label* id = userIdText.Get())
        id->SetText(userId.empty() ? std::string() : "ID: " + userId);
    // The callbacks are replaced before the check for an open dialog, so a repeated call takes
    // effect there too.
    select_local_action = std::move(onLocal);
    select_cloud_action = std::move(onCloud);
    if (showing)
        return;
    showing = true;
    GetGameObject().SetActive(true);
    engine::ui::CanvasGroup* dim = canvasGroup.Get();
    engine::ui::CanvasGroup* panel = popGroup.Get();
    if (dim != nullptr) {
        // A closing fade may still be running; left alive, its completion would deactivate the
        // dialog just reopened.
        engine::Tweens::Kill(dim->GetGameObject());
        dim->interactable = false;
    }
    if (panel != nullptr) {
        engine::Tweens::Kill(panel->GetGameObject());
        panel->interactable = false;
    }
    if (dim != nullptr) {
        engine::Ref<engine::ui::CanvasGroup> ref = dim;
        UITweens::Fade(*dim, 1.0f, 0.15f).OnComplete([ref] {
            if (ref)
                ref->interactable = true;
        });
    }
    if (panel != nullptr) {
        engine::Ref<engine::ui::CanvasGroup> ref = panel;
        panel->alpha = 0.0f;
        engine::Transform& box = panel->GetTransform();
        box.SetLocalScale(glm::vec3(kPanelFromScale));
        UITweens::Fade(*panel, 1.0f, 0.2f);
        // Input waits for the scale, the longer of the panel's tweens at 0.24 s against 0.2 s.
        // OutBack overshoots full size before it settles.
        engine::Tweens::Scale(box, 1.0f, 0.24f).SetEase(engine::Ease::OutBack).OnComplete([ref] {
            if (ref)
                ref->interactable = true;
        });
    }
}

void ChooseData::Hide() {
    // Cleared before the tweens finish, so a Show() during the closing runs the full opening
    // again.
    showing = false;
    if (engine::ui::CanvasGroup* panel = popGroup.Get()) {
        panel->interactable = false;
        engine::Tweens::Kill(panel->GetGameObject());
        UITweens::Fade(*panel, 0.2f, 0.2f);
        engine::Tweens::Scale(panel->GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack);
    }
    engine::Ref<engine::GameObject> dialog = &GetGameObject();
    engine::ui::CanvasGroup* dim = canvasGroup.Get();
    // Without a background there is no fade to wait for, so the dialog goes inactive at once and
    // the panel's closing is not seen.
    if (dim == nullptr) {
        dialog->SetActive(false);
        return;
    }
    dim->interactable = false;
    engine::Tweens::Kill(dim->GetGameObject());
    // The delay and the fade add up to 0.2 s, the length of the panel's shrink, so the object goes
    // inactive as the panel reaches zero size.
    UITweens::Fade(*dim, 0.0f, 0.15f).SetDelay(0.05f).OnComplete([dialog] {
        if (engine::GameObject* object = dialog.Get())
            object->SetActive(false);
    });
}

void ChooseData::OnLocalBtnClick() {
    ClickSound();
    Hide();
    // A copy is run because the action may call Show(), which assigns the member while the
    // function is still executing. Hiding first lets such a call open the dialog anew.
    if (auto action = select_local_action)
        action();
}

void ChooseData::OnCloudBtnClick() {
    ClickSound();
    // Hiding also switches input off before the action runs, as for the local button.
    Hide();
    if (auto action = select_cloud_action)
        action();
}

} // namespace game

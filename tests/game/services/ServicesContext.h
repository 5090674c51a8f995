#pragma once

#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/ShotControls.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/screens/StandInScreens.h"
#include "game/screens/UIManager.h"
#include "game/services/UIExtension.h"
#include "tests/game/foundation/SaveStoreContext.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// The tutorial overlay, logging what the game asks of it.
class LoggingTutorial final : public Tutorial {
public:
    void Show(int index, int atStep) override {
        shown = true;
        engine::Log::Info("tutorial shown {} {}", index, atStep);
    }
    void Hide() override {
        shown = false;
        engine::Log::Info("tutorial hidden");
    }
    bool shown = false;
};

/// A device with its save store and a pointer that taps the overlay, the player model on the device's
/// preferences, and (when built) the game's screens and game flow without a table.
class ServicesTest : public SaveStoreTest {
protected:
    static constexpr std::int64_t kNow = 1'767'225'600; // 2026-01-01 00:00:00 UTC

    ServicesTest() { m_events.Attach(GetEngine()); }
    void TearDown() override {
        ApplicationModel::Reset();
        SaveStoreTest::TearDown();
    }

    void ConfigureModel() {
        ApplicationModelServices services;
        services.prefs = m_device->prefs.get();
        services.clock = [] { return kNow; };
        ApplicationModel::Configure(std::move(services));
    }

    /// The screen stack with the stand-in screens and a logging tutorial overlay, and the game flow.
    void BuildScreensAndFlow() {
        ShotControls::Register();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        engine::GameObject* managerObject = engine::GameObject::Create("UIManager");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<UIManager>();
        StandInScreens::Build(*manager, *canvasObject);
        m_tutorial = engine::GameObject::Create("Tutorial")->AddComponent<LoggingTutorial>();
        manager->tutorial = m_tutorial;
        managerObject->SetActive(true);
        m_screens = manager;
        m_flow = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    /// The types of the open screens, bottom first.
    std::vector<std::string> OpenScreens() const {
        std::vector<std::string> names;
        for (UIBase* screen : m_screens->Stack())
            names.push_back(screen->GetGameObject().Name());
        return names;
    }

    /// A press and release on a point of the overlay's canvas, then one frame.
    void TapOverlay(glm::vec2 canvasPoint) {
        UIExtension* overlay = UIExtension::Instance();
        ASSERT_NE(overlay, nullptr);
        const auto* canvas = overlay->GetGameObject().GetComponent<engine::ui::Canvas>();
        const glm::vec2 pixel = canvas->CanvasToScreen(canvasPoint);
        m_events.Queue().Push({engine::ui::PointerAction::Down, pixel});
        m_events.Queue().Push({engine::ui::PointerAction::Up, pixel});
        Frames(1);
    }
    // The dialog's buttons, on its panel at the centre of the canvas.
    static constexpr glm::vec2 kLocalButton{-215.0f, -560.0f};
    static constexpr glm::vec2 kCloudButton{215.0f, -560.0f};

    ChooseData& Dialog() { return *UIExtension::Instance()->chooseData.Get(); }
    static std::vector<std::string> TextsOf(const std::array<engine::Ref<engine::ui::Label>, 5>& labels) {
        std::vector<std::string> texts;
        for (const auto& label : labels)
            texts.push_back(label->Text());
        return texts;
    }

    engine::ui::EventSystem m_events;
    UIManager* m_screens = nullptr;
    GameManager* m_flow = nullptr;
    LoggingTutorial* m_tutorial = nullptr;
};

} // namespace game::testing

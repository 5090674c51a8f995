/*
 * Shows the lives countdown on labels while enabled, by registering with the manager in OnEnable
 * and giving the handle back in OnDisable. Each call is compared with the values shown last, so
 * labels are rewritten only on a change.
 */
#include "game/levels/LifeTimer.h"

#include "game/levels/LifeCalculater.h"
#include "game/levels/LifeManager.h"

#include <string>

namespace game {

void LifeTimer::OnEnable() {
    if (LifeManager* manager = LifeManager::Instance())
        m_registration = manager->PlusTimer(
            [self = engine::Ref<LifeTimer>(this)](bool reward, std::int32_t life, std::int32_t time) {
                if (LifeTimer* timer = self.Get())
                    timer->OnLifeTimeChange(reward, life, time);
            });
}

void LifeTimer::OnDisable() {
    if (LifeManager* manager = LifeManager::Instance(); manager && m_registration)
        manager->MinusTimer(m_registration);
    m_registration = 0;
}

void LifeTimer::OnLifeTimeChange(bool reward, std::int32_t life, std::int32_t time) {
    if (reward) {
        // Only the switch into a period swaps the labels; isReward still holds the previous state
        // here and is updated at the end, after both branches have compared against it.
        if (!isReward) {
            SetText(lifeText, kUnlimitedSign);
            Show(fullShowText, true);
            Show(fullFadeGo, false);
        }
    } else if (life != currentLife || isReward) {
        currentLife = life;
        SetText(lifeText, std::to_string(life));
        const bool full = LifeCalculater::IsFull();
        if (full)
            SetText(fullShowText, "FULL");
        Show(fullShowText, full);
        Show(fullFadeGo, !full);
    }
    // A change of mode redraws even with an equal time, since the text moves between labels:
    // fullShowText carries a period's time, descText the next-life time or FULL for 903.
    if (reward != isReward || time != currentNeed) {
        isReward = reward;
        currentNeed = time;
        SetText(reward ? fullShowText : descText, LifeManager::ConvertTime(reward, time));
    }
}

void LifeTimer::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get())
        go->SetActive(shown);
}

void LifeTimer::Show(const engine::Ref<engine::ui::Label>& label, bool shown) {
    if (engine::ui::Label* l = label.Get())
        l->GetGameObject().SetActive(shown);
}

void LifeTimer::SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* l = label.Get())
        l->SetText(std::move(text));
}

} // namespace game

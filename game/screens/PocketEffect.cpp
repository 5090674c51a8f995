/*
 * Queues banner requests and plays them one at a time from Update. The Play methods only record a
 * request: enqueue looks the name up in the index built by Init and appends the banner, while
 * PlayInRow just raises a flag. Each Update either ages the current banner or, when the slot is
 * free, starts the oldest queued one. The in-a-row banner gets its turn only when the queue holds
 * nothing left to show.
 */
#include "game/screens/PocketEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/GameManager.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/EffectLabel.h"

#include <algorithm>

namespace game {

void PocketEffect::Init() {
    m_effectPlayerDic.clear();
    for (auto& banner : effectPlayerLst) {
        if (EffectPlayer* player = banner.Get()) {
            m_effectPlayerDic[player->Name()] = banner;
            player->GetGameObject().SetActive(false);
        }
    }
    m_playQueue.clear();
    currentShow = nullptr;
    currentSpend = 0.0f;
    needInRow = false;
}

EffectPlayer* PocketEffect::Showing() const {
    EffectPlayer* player = currentShow.Get();
    return player != nullptr && player->GetGameObject().ActiveSelf() ? player : nullptr;
}

// For example, 7 gives 7 and -1, 12 gives 1 and 2, and 120 is first cut to 99.
void PocketEffect::InRowDigits(int count, int& first, int& second) {
    count = std::clamp(count, 0, 99);
    if (count < 10) {
        first = count;
        second = -1;
    } else {
        first = count / 10;
        second = count % 10;
    }
}

void PocketEffect::enqueue(const std::string& name) {
    auto found = m_effectPlayerDic.find(name);
    if (found == m_effectPlayerDic.end() || found->second.Get() == nullptr) {
        engine::Log::Error("The banner {} is not in the scene; nothing is shown", name);
        return;
    }
    ++specialLevel;
    m_playQueue.emplace_back(found->second, specialLevel);
}

void PocketEffect::startInRow() {
    // Cleared before the lookup, so a missing banner drops the request instead of retrying it
    // every frame.
    needInRow = false;
    auto found = m_effectPlayerDic.find(kInRow);
    EffectPlayer* banner = found != m_effectPlayerDic.end() ? found->second.Get() : nullptr;
    if (banner == nullptr)
        return;
    int count = 0;
    if (inRowCount)
        count = inRowCount();
    else if (const GameManager* flow = GameManager::Instance())
        count = flow->GetCurrentInRow();
    InRowDigits(count, inRowSprite, inRowSprite_1);
    if (auto* label = banner->GetGameObject().GetComponentInChildren<EffectLabel>(true)) {
        std::string digits = std::to_string(inRowSprite);
        if (inRowSprite_1 >= 0)
            digits += std::to_string(inRowSprite_1);
        label->text = digits + " IN A ROW!";
    }
    // The slot is taken even for a run of 2 or less: the banner stays hidden, yet Update counts
    // its duration before anything else starts.
    currentShow = banner;
    currentSpend = 0.0f;
    const int shown = std::clamp(count, 0, 99);
    if (shown > 2) {
        banner->GetGameObject().SetActive(true);
        if (AudioPlayer* sound = AudioPlayer::Instance())
            sound->PlaySFXCombo(shown);
    }
}

void PocketEffect::Update() {
    if (EffectPlayer* current = currentShow.Get()) {
        currentSpend += engine::Engine::Current().Time().deltaTime;
        if (currentSpend > current->Duration()) {
            current->GetGameObject().SetActive(false);
            currentShow = nullptr;
            currentSpend = 0.0f;
        }
        // A banner that has just ended also returns here, so the next one starts on the following
        // Update.
        return;
    }
    currentShow = nullptr;
    while (!m_playQueue.empty()) {
        EffectPlayer* next = m_playQueue.front().first.Get();
        m_playQueue.pop_front();
        if (next == nullptr)
            continue; // its object is gone: nothing to show
        currentShow = next;
        currentSpend = 0.0f;
        next->GetGameObject().SetActive(true);
        if (AudioPlayer* sound = AudioPlayer::Instance())
            sound->PlaySFXAmazing();
        return;
    }
    if (needInRow)
        startInRow();
}

} // namespace game

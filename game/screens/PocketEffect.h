#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/screens/EffectPlayer.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

/// The banners over the table after a good shot: several balls potted by one shot, balls potted in a
/// row. One banner is on screen at a time, each for its own duration, in the order asked; a requested
/// in-a-row banner comes after the queued ones and shows only for a run above 2 (it still takes its slot).
class PocketEffect : public engine::Component {
public:
    static constexpr const char* kMulti = "pocket_multi";
    static constexpr const char* kCombo = "pocket_combo";
    static constexpr const char* kCushion = "pocket_cushion";
    static constexpr const char* kInRow = "pocket_inrow";

    /// The banner objects of the scene.
    std::vector<engine::Ref<EffectPlayer>> effectPlayerLst;
    /// The digits the in-a-row banner shows: the first always, the second (-1: hidden) for two digits.
    int inRowSprite = 0;
    int inRowSprite_1 = -1;
    bool needInRow = false;
    engine::Ref<EffectPlayer> currentShow;
    float currentSpend = 0.0f;
    /// Banners queued since the last reset.
    int specialLevel = 0;
    /// The running in-a-row count (the game flow's, when unset).
    std::function<int()> inRowCount;

    /// Indexes the banners by effect name and hides them; the queue empties, no banner is current.
    void Init();
    void PlayMultiShot() { enqueue(kMulti); }
    void PlayCombo() { enqueue(kCombo); }
    void PlayCushion() { enqueue(kCushion); }
    void PlayInRow() { needInRow = true; }
    void ResetSpecialLevel() { specialLevel = 0; }

    /// Banners waiting, oldest first.
    [[nodiscard]] std::size_t Waiting() const { return m_playQueue.size(); }
    /// The banner on screen (null when the slot is free or holds a hidden in-a-row banner).
    [[nodiscard]] EffectPlayer* Showing() const;

    /// The two digits shown for an in-a-row count (the count kept within 0..99).
    static void InRowDigits(int count, int& first, int& second);

protected:
    void Update() override;

private:
    void enqueue(const std::string& name);
    void startInRow();

    std::map<std::string, engine::Ref<EffectPlayer>, std::less<>> m_effectPlayerDic;
    std::deque<std::pair<engine::Ref<EffectPlayer>, int>> m_playQueue;
};

} // namespace game

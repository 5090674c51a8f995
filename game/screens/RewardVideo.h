#pragma once

#include "game/levels/KLOVADCustom.h"
#include "game/screens/PressLock.h"

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

/// A button's rewarded video, shown when one is ready under "mute", for the press that holds the screen's
/// `lock`: the answer frees the lock and, when rewarded, runs `onReward` on the screen; an answer that comes
/// after the screen has gone is dropped. Without a ready video no answer will come, so the lock is freed at
/// once.
template <typename Screen>
void ShowRewardForPress(Screen& screen, PressLock Screen::*lock, const std::string& position,
                        std::function<void(Screen&)> onReward) {
    if (!KLOVADCustom::IsRewardReady("mute")) {
        (screen.*lock).Release();
        return;
    }
    engine::Ref<Screen> self(&screen);
    KLOVADCustom::ShowReward(position,
                             screen.WhileShown([self, lock, onReward = std::move(onReward)](bool rewarded) {
                                 if (Screen* shown = self.Get()) {
                                     (shown->*lock).Release();
                                     if (rewarded)
                                         onReward(*shown);
                                 }
                             }));
}

} // namespace game

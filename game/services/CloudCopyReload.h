#pragma once

#include <cstdint>

namespace game {

/// What the game does once the save store has taken the cloud copy (the player chose it, or the device
/// held nothing), in this order: the player model reloads its remote values, the cue catalogue recomputes
/// the cues owned from the reloaded pieces, and, when the game flow lives, the screens close, the tutorial
/// overlay hides and the game starts over: the first tutorial game when the first tutorial is not done,
/// else the menus with no level loaded. Held by the application for its run: the one handler of
/// UserDataManager::CloudCopyAdopted.
class CloudCopyReload {
public:
    CloudCopyReload();
    ~CloudCopyReload();
    CloudCopyReload(const CloudCopyReload&) = delete;
    CloudCopyReload& operator=(const CloudCopyReload&) = delete;

    /// The steps above, once.
    static void Run();

private:
    std::uint32_t m_subscription = 0;
};

} // namespace game

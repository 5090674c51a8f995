#pragma once

namespace game {

/// Makes a button act once per press while what it started (an ad, a purchase) runs. The lock frees
/// itself after `holdSeconds` of realtime, so an answer that never comes (no video loaded) never leaves
/// the button dead; the answer may free it earlier with Release.
class PressLock {
public:
    static constexpr float kDefaultHoldSeconds = 1.0f;

    explicit PressLock(float holdSeconds = kDefaultHoldSeconds) : m_holdSeconds(holdSeconds) {}

    /// True, and locks, when the lock is free; false while an earlier press holds it.
    [[nodiscard]] bool TryLock();
    /// Frees the lock at once.
    void Release() { m_lockedAt = -1.0; }
    [[nodiscard]] bool Locked() const;

private:
    float m_holdSeconds;
    /// Realtime second of the press that holds the lock, or negative when free.
    double m_lockedAt = -1.0;
};

} // namespace game

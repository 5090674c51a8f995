#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardRecordData.h"

#include <cstddef>
#include <vector>

namespace game {

class GameRandom;

/// The records of one ball during the running shot, oldest first.
struct BillardRecordList {
    engine::Ref<Billard> ball;
    std::vector<BillardRecordData> records;
};

/// The running shot's records, ball by ball, and their replay backward for an undo. Every list of a shot
/// has the same length: a ball gone from the table keeps adding inactive copies of its last record.
class ShotRecords {
public:
    using Lists = std::vector<BillardRecordList>;

    /// The ball as it stands: active flag, position, Euler angles in radians, velocities.
    [[nodiscard]] static BillardRecordData RecordOf(const Billard& ball);
    /// One list per ball on the table (potted ones left out), each holding the ball as it stands.
    [[nodiscard]] static Lists Start(const std::vector<engine::Ref<Billard>>& balls);
    /// Adds the next record to every list.
    static void Append(Lists& lists);
    /// The ball's records, or null.
    [[nodiscard]] static const std::vector<BillardRecordData>* Find(const Lists& lists, const Billard* ball);
    /// Records per ball (the longest list).
    [[nodiscard]] static std::size_t Longest(const Lists& lists);

    /// Before a replay: every recorded ball is moved by hand with its collider off, so nothing is potted,
    /// knocked or pushed apart on the way back.
    static void BeginReplay(Lists& lists);
    /// Shows record `index` of every ball active in it.
    static void ShowFrame(Lists& lists, std::size_t index);
    /// After the replay: each ball active at the shot's start stands on its first record (with a fresh
    /// tilt), and every recorded ball takes its collider back.
    static void RestoreStart(Lists& lists, GameRandom& random);
};

} // namespace game

#pragma once

#include "game/foundation/LocalSaveCodec.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// What the save store does with a fetched cloud copy.
enum class CloudVerdictKind {
    ResumeUploads, ///< no copy, or one without a version: uploads resume, nothing else
    HoldBack,      ///< the local copy has entries but no version: nothing happens, uploads stay held
    AdoptQuietly,  ///< the local copy holds nothing to keep: the cloud copy becomes the store's
    UploadLocal,   ///< no conflict: the local copy is marked for upload and uploads resume
    AskPlayer,     ///< conflict with someone to ask: both copies take `version`, the player chooses
    ReplaceLocal,  ///< conflict and nobody to ask: the cloud copy becomes the store's and goes back up
    Unusable,      ///< the copy cannot be judged (`reason`): the fetch fails, uploads stay held
};

/// The judgement of a fetched copy.
struct CloudVerdict {
    CloudVerdictKind kind = CloudVerdictKind::ResumeUploads;
    /// AskPlayer: the larger of the two versions, which both copies then carry.
    std::int64_t version = 0;
    std::int64_t localVersion = 0;
    std::int64_t cloudVersion = 0;
    /// Unusable: why; HoldBack: what was found.
    std::string reason = {};
};

/// A further check of a fetched copy (the value types the model reads); success when usable.
using CloudCopyCheck = std::function<engine::Status(const SaveDictionary&)>;

/// The change counter "data_version" as stored: an integer from 0 to the largest 64-bit value; none for
/// anything else.
[[nodiscard]] std::optional<std::int64_t> ReadChangeCounter(const SaveDictionary& value);

/// Judges a fetched copy against the local dictionary by version and writing device. Pure: changes
/// nothing. `someoneListens` is whether a callback or a merge handler can ask the player.
[[nodiscard]] CloudVerdict JudgeCloudCopy(const SaveDictionary& local, const SaveDictionary& cloud,
                                          std::string_view deviceUuid, bool someoneListens,
                                          const CloudCopyCheck& check = {});

} // namespace game

#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace levelc {

/// A ball marker of an authoring layout: its position is the ball's spot, its forward axis the ball's
/// facing (for the cue ball, the first aim direction).
class BillardSample : public engine::Component {
public:
    /// Ball number; 0 is the cue ball.
    std::int32_t number = 0;
};

} // namespace levelc

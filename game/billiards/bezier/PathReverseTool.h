#pragma once

#include "engine/core/Component.h"

namespace game::KLOVBezier {

class BezierGroup;
class BezierPath2D;

/// Authoring aid that names a path and one of its groups (both set by the content authors, not owned);
/// the game itself runs nothing of it.
class PathReverseTool : public engine::Component {
public:
    BezierPath2D* _Path = nullptr;
    BezierGroup* _Group = nullptr;
};

} // namespace game::KLOVBezier

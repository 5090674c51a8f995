#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <string>

namespace game {

/// Bold text over the table at its object's place (a banner's words), with a dark outline.
class EffectLabel : public engine::Component {
public:
    std::string text;
    int pixelSize = 40;
    engine::render::Color color = engine::render::Color::White();
};

} // namespace game

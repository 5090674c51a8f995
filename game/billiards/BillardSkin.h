#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// The visible mesh of a ball: shows the look (material) of its number.
class BillardSkin : public engine::Component {
public:
    /// Shows the look; the name is a resource path ("Billard/ball_7").
    void SetMat(std::string material) { m_material = std::move(material); }
    [[nodiscard]] const std::string& Mat() const { return m_material; }

private:
    std::string m_material;
};

} // namespace game

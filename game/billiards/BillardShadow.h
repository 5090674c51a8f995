#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace game {

/// The blob shadow of a ball: follows the ball and leans its blob (child 1) outward in proportion to the
/// ball's distance from the table centre.
class BillardShadow : public engine::Component {
public:
    /// The blob sits this far below the shadow's origin.
    static constexpr float kBlobDepth = -0.6f;
    /// The blob leans this far per unit of distance from the centre, times one ball radius.
    static constexpr float kBiasPerRadius = 0.006f;

    /// Starts following the ball's object: scale 2 R, placed at once, object activated.
    void Show(engine::GameObject& billard);
    /// Stops following and deactivates the object.
    void Hide();
    /// The followed ball's object, or null while hidden.
    [[nodiscard]] engine::GameObject* Following() const { return billardTrans.Get(); }

    engine::Transform* shadowTrans = nullptr;
    float biasRate = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 bias{0.0f};
    engine::Ref<engine::GameObject> billardTrans;

protected:
    void LateUpdate() override;

private:
    void Place();
};

} // namespace game

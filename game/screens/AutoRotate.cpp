/*
 * Adds speed times the frame time to the Euler angles, reading and writing them in the same space,
 * local or world.
 */
#include "game/screens/AutoRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

void AutoRotate::OnEnable() {
    if (resetWhenEnable) {
        SetAngles(glm::vec3(0.0f));
        return;
    }
    const glm::vec3 a = Angles();
    // fmod keeps the sign, so -450 becomes -90: the object looks the same, but the number stays
    // small.
    SetAngles({std::fmod(a.x, 360.0f), std::fmod(a.y, 360.0f), std::fmod(a.z, 360.0f)});
}

void AutoRotate::Update() {
    SetAngles(Angles() + speed * engine::Time::DeltaTime());
}

glm::vec3 AutoRotate::Angles() const {
    return isLocalRotate ? GetTransform().LocalEulerAngles() : GetTransform().EulerAngles();
}

void AutoRotate::SetAngles(glm::vec3 degrees) {
    if (isLocalRotate)
        GetTransform().SetLocalEulerAngles(degrees);
    else
        GetTransform().SetEulerAngles(degrees);
}

} // namespace game

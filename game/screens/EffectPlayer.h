#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/FactorySO.h"

#include <glm/vec2.hpp>

#include <string>

namespace game {

/// Where a table effect is drawn: on the cloth under the balls, or over them.
enum class EffectLayer { UnderBalls, OverBalls };

/// A picture lying flat on the table at its object's place, turned with the object's yaw and sized by the
/// object's scale. A positive mouth range draws a fan of that many degrees instead (the target pocket's
/// mouth), its radius the picture's width.
class EffectSprite : public engine::Component {
public:
    std::string texture;
    /// World units across and along.
    glm::vec2 size{0.1f};
    engine::render::Color color = engine::render::Color::White();
    EffectLayer layer = EffectLayer::OverBalls;
    /// The mouth's range in degrees (0: an ordinary picture).
    float angle = 0.0f;
};

/// A particle system's look: the picture each particle is drawn with and its layer.
class EffectParticleLook : public engine::Component {
public:
    std::string texture = "Art/fx/spark";
    EffectLayer layer = EffectLayer::OverBalls;
};

/// What every pooled table effect carries: its effect name (its pool's key), how long a banner stays,
/// and the template it was made from.
class EffectPlayer : public engine::Component {
public:
    std::string effName;
    float duration = 1.0f;

    [[nodiscard]] const std::string& Name() const { return effName; }
    [[nodiscard]] float Duration() const { return duration; }
    /// The object template the player was made from (empty for one made by hand).
    [[nodiscard]] const std::string& Template() const { return m_template; }
    void Init(std::string templatePath) { m_template = std::move(templatePath); }

private:
    std::string m_template;
};

/// Makes effect players from one object template (engine::Templates); each made player records it.
class EffectPlayerFactorySO : public FactorySO<engine::Ref<EffectPlayer>> {
public:
    /// The template's path and the effect name its player carries.
    std::string templatePath;
    std::string effName;

    [[nodiscard]] const std::string& Name() const { return effName; }
    /// A new object from the template; none (logged once) when the template is missing or has no player.
    engine::Ref<EffectPlayer> Create() override;

private:
    bool m_warned = false;
};

/// The pool of one table effect, filled by its EffectPlayerFactorySO.
class EffectPlayerPoolSO : public FactoryBoundPoolSO<EffectPlayer, EffectPlayerFactorySO> {
public:
    /// The effect name of the factory's template (empty without a factory).
    [[nodiscard]] std::string EffectName() const {
        return _factory != nullptr ? _factory->Name() : std::string();
    }
    engine::Ref<EffectPlayer> Create() override {
        if (_factory == nullptr)
            return {};
        return ComponentPoolSO<EffectPlayer>::Create();
    }
};

} // namespace game

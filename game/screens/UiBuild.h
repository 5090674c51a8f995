#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include <glm/vec2.hpp>

#include <string>

namespace game::uibuild {

// The small builders every screen is laid out with, in canvas units.

/// A node of a size at an anchored position, its anchors at one point (the parent's centre by default).
engine::ui::RectNode* Node(const std::string& name, engine::GameObject& parent, glm::vec2 size,
                           glm::vec2 at = {0.0f, 0.0f}, glm::vec2 anchor = {0.5f, 0.5f});
/// A node covering its parent.
engine::ui::RectNode* Stretched(const std::string& name, engine::GameObject& parent);
/// A picture (a sprite by resource path) on a node of its own.
engine::ui::Image* Picture(const std::string& name, engine::GameObject& parent, const char* sprite,
                           glm::vec2 size, glm::vec2 at = {0.0f, 0.0f}, glm::vec2 anchor = {0.5f, 0.5f});
/// A label in a box, centred, on a node of its own named "Text".
engine::ui::Label* Text(engine::GameObject& parent, const std::string& text, float size, glm::vec2 box,
                        glm::vec2 at = {0.0f, 0.0f});

} // namespace game::uibuild

/*
 * Creates interface nodes under a parent, with pictures and labels added to the object of a fresh
 * rect node.
 */
#include "game/screens/UiBuild.h"

namespace game::uibuild {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

RectNode* Node(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 at, glm::vec2 anchor) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    // Both anchors lie on one point, so the size delta is the node's actual size, whatever size
    // the parent has.
    node->SetAnchors(anchor, anchor);
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

RectNode* Stretched(const std::string& name, GameObject& parent) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    // Anchors on opposite corners make the size delta an addition to the parent's size; zero
    // therefore covers it exactly.
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    return node;
}

Image* Picture(const std::string& name, GameObject& parent, const char* sprite, glm::vec2 size, glm::vec2 at,
               glm::vec2 anchor) {
    auto* image = Node(name, parent, size, at, anchor)->GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

Label* Text(GameObject& parent, const std::string& text, float size, glm::vec2 box, glm::vec2 at) {
    // Each label's node has the same name, so siblings cannot be told apart by it.
    auto* label = Node("Text", parent, box, at)->GetGameObject().AddComponent<Label>();
    label->SetText(text);
    label->fontSize = size;
    return label;
}

} // namespace game::uibuild

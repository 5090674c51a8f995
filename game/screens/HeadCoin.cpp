/*
 * Runs a coin counter whose shown number is held apart from the stored one. OnEnable takes the
 * stored total through OnFresh and subscribes to the coins-added channel; each event then goes to
 * OnCoinAdd, which raises the number and pulses the icon, until OnDisable unsubscribes. Build puts
 * the object tree together and activates it last.
 */
#include "game/screens/HeadCoin.h"

#include "game/foundation/model/ApplicationModel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr float kPulseFrom = 1.1f;
constexpr float kPulseTop = 1.2f;
constexpr float kPulseSeconds = 0.08f;
} // namespace

void HeadCoin::OnEnable() {
    OnFresh();
    // The channel asset is made on first use, so the counter hears flights that start after it.
    coinAddChannel.Bind(coinAddChannel.Name());
    if (IntEventChannelSO* channel = coinAddChannel.Get()) {
        engine::Ref<HeadCoin> self = this;
        m_listener = channel->OnEventRaised.Add(
            [self](int add) {
                if (HeadCoin* counter = self.Get())
                    counter->OnCoinAdd(add);
            },
            this);
        m_listening = channel;
    }
}

void HeadCoin::OnDisable() {
    // The listener is removed only from the channel it was added to; if the slot now gives another
    // one or none, the id would mean nothing there.
    if (IntEventChannelSO* channel = coinAddChannel.Get(); channel != nullptr && channel == m_listening)
        channel->OnEventRaised.Remove(m_listener);
    m_listener = 0;
    m_listening = nullptr;
}

void HeadCoin::OnFresh() {
    if (engine::ui::RectNode* icon = iconTrans.Get()) {
        engine::Tweens::Kill(icon->GetTransform());
        icon->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    // Replaces whatever the coin flights had counted up with the stored total.
    current = ApplicationModel::CurrentCoin;
    refreshText();
}

void HeadCoin::OnCoinAdd(int add) {
    current += add;
    refreshText();
    engine::ui::RectNode* icon = iconTrans.Get();
    if (icon == nullptr)
        return;
    engine::Transform& t = icon->GetTransform();
    engine::Tweens::Kill(t);
    // Caps the scale rather than setting it: an icon at rest starts from 1.0, while one caught at
    // 1.18 drops to 1.1, so coins landing in quick succession each give a visible beat up to 1.2.
    t.SetLocalScale(glm::vec3(std::min(t.LocalScale().y, kPulseFrom)));
    engine::Ref<engine::ui::RectNode> pulsing = icon;
    engine::Tweens::Scale(t, kPulseTop, kPulseSeconds).OnComplete([pulsing] {
        if (engine::ui::RectNode* node = pulsing.Get())
            engine::Tweens::Scale(node->GetTransform(), 1.0f, kPulseSeconds);
    });
}

void HeadCoin::refreshText() {
    if (engine::ui::Label* label = coinText.Get())
        label->SetText(std::to_string(current));
}

HeadCoin* HeadCoin::Build(engine::GameObject& parent, glm::vec2 at) {
    using engine::ui::Image;
    using engine::ui::RectNode;
    engine::GameObject* root = engine::GameObject::Create("HeadCoin", &parent);
    // Kept inactive until the icon and label are assigned below, since OnEnable runs as the object
    // becomes active and its OnFresh would otherwise find no label to fill.
    root->SetActive(false);
    auto* node = root->AddComponent<RectNode>();
    node->SetSizeDelta({300, 96});
    node->SetAnchoredPosition(at);
    auto* pill = root->AddComponent<Image>();
    pill->sprite = "Art/ui/panel_dark";
    pill->type = engine::ui::ImageType::Sliced;
    pill->border = {48, 48, 48, 48};

    engine::GameObject* icon = engine::GameObject::Create("Icon", root);
    auto* iconNode = icon->AddComponent<RectNode>();
    iconNode->SetSizeDelta({96, 96});
    iconNode->SetAnchoredPosition({-110, 0});
    icon->AddComponent<Image>()->sprite = "Art/icon/coin";

    engine::GameObject* text = engine::GameObject::Create("Text", root);
    auto* textNode = text->AddComponent<RectNode>();
    textNode->SetSizeDelta({190, 80});
    textNode->SetAnchoredPosition({30, 0});
    auto* label = text->AddComponent<engine::ui::Label>();
    label->fontSize = 52;
    label->bold = true;

    auto* counter = root->AddComponent<HeadCoin>();
    counter->iconTrans = iconNode;
    counter->coinText = label;
    root->SetActive(true);
    return counter;
}

} // namespace game

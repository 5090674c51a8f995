/*
 * Builds the overlay's widgets in code and hands out the one overlay on demand.
 * UIExtension::Instance instantiates the template, whose builder BuildOverlay puts the choice
 * dialog and the connection wait under one canvas, and keeps the result in a file-local slot for
 * later calls. A request from the save bridge enters through OverlayDialog, which looks the
 * overlay up and moves the two actions on to ChooseData. Clicks travel the other way, from the
 * button handlers made here into the dialog that owns them.
 */
#include "game/services/UIExtension.h"

#include "game/billiards/CueSkinDataSet.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"

#include <array>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

// The dark colour is for text directly on the panels, the pale one for text in the dark columns.
constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};
constexpr engine::render::Color kPale{0.93f, 0.96f, 1.0f, 1.0f};

engine::Ref<UIExtension>& InstanceSlot() {
    static engine::Ref<UIExtension> instance;
    return instance;
}

using uibuild::Node;
using uibuild::Stretched;

Image* Picture(const std::string& name, GameObject& parent, const char* sprite, glm::vec2 size, glm::vec2 at,
               bool sliced = false) {
    RectNode* node = Node(name, parent, size, at);
    auto* image = node->GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    if (sliced) {
        image->type = engine::ui::ImageType::Sliced;
        // A border of 64 on each side keeps the corners unstretched, so the same panel sprite
        // serves both the 940 by 1420 and the 860 by 760 panel.
        image->border = {64, 64, 64, 64};
    }
    return image;
}

Label* Text(const std::string& name, GameObject& parent, const std::string& text, float size, glm::vec2 box,
            glm::vec2 at, engine::render::Color color = engine::render::Color::White(),
            engine::ui::TextAlign align = engine::ui::TextAlign::Center) {
    RectNode* node = Node(name, parent, box, at);
    auto* label = node->GetGameObject().AddComponent<Label>();
    label->SetText(text);
    label->fontSize = size;
    label->color = color;
    label->align = align;
    return label;
}

engine::ui::Button* ButtonOf(GameObject& parent, const std::string& name, const char* sprite,
                             const std::string& caption, glm::vec2 size, glm::vec2 at) {
    Image* image = Picture(name, parent, sprite, size, at);
    auto* button = image->GetGameObject().AddComponent<engine::ui::Button>();
    // The text box is 40 smaller than the button each way: a 380 by 152 button leaves 340 by 112
    // for its caption.
    Text("Caption", image->GetGameObject(), caption, 56, {size.x - 40.0f, size.y - 40.0f}, {0, 8});
    return button;
}

/// A dimmed full-screen layer with its canvas group (the layer's fade and input).
engine::ui::CanvasGroup* DimLayer(GameObject& object) {
    auto* dim = object.AddComponent<Image>();
    dim->color = UIAnimation::showColor;
    auto* group = object.AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible: WebConnecting::Show sets no starting alpha for its layer and only fades it
    // towards 1.
    group->alpha = 0.0f;
    return group;
}

/// One copy's column: its heading, then coins, Hold and Aim props with their captions, the level and the
/// saved time.
std::array<engine::Ref<Label>, ChooseData::kLabelCount> Column(GameObject& panel, const std::string& heading,
                                                               float x) {
    Image* box = Picture("Column", panel, "Art/ui/panel_dark", {400, 820}, {x, -20}, true);
    GameObject& column = box->GetGameObject();
    Text("Heading", column, heading, 52, {360, 80}, {0, 340}, kPale);
    // The slots must follow the label order of ChooseData::SideTexts, since texts and labels are
    // matched by index: 0 to 2 are filled in the loop, 3 and 4 after it.
    std::array<engine::Ref<Label>, ChooseData::kLabelCount> labels;
    const std::array<const char*, 3> captions{"Coins", "Hold", "Aim"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Rows go down in steps of 100, so coins, Hold and Aim land at y 220, 120 and 20, above
        // the level at -90.
        const float y = 220.0f - 100.0f * static_cast<float>(i);
        Text("Caption", column, captions[i], 44, {200, 80}, {-70, y}, kPale, engine::ui::TextAlign::Left);
        labels[i] = Text("Value", column, "0", 48, {160, 80}, {90, y}, engine::render::Color::White(),
                         engine::ui::TextAlign::Right);
    }
    labels[3] = Text("Level", column, "Level 1", 52, {360, 80}, {0, -90});
    Label* saved = Text("Saved", column, "", 40, {360, 160}, {0, -250}, kPale);
    saved->wrap = true;
    labels[4] = saved;
    return labels;
}

ChooseData* BuildChooseData(GameObject& root) {
    RectNode* layer = Stretched("ChooseData", root);
    GameObject& object = layer->GetGameObject();
    engine::ui::CanvasGroup* dim = DimLayer(object);
    auto* dialog = object.AddComponent<ChooseData>();
    dialog->canvasGroup = dim;

    Image* panel = Picture("Panel", object, "Art/ui/panel", {940, 1420}, {0, 0}, true);
    GameObject& box = panel->GetGameObject();
    dialog->popGroup = box.AddComponent<engine::ui::CanvasGroup>();
    // 710 is half the panel's height of 1420, so the ribbon lies across its top edge.
    Image* ribbon = Picture("Ribbon", box, "Art/ui/title_ribbon", {700, 160}, {0, 710});
    Text("Title", ribbon->GetGameObject(), "Choose your save", 60, {640, 110}, {0, 8});
    Text("Message", box, "This device and the cloud hold different progress.", 40, {840, 70}, {0, 570}, kInk);
    dialog->userIdText = Text("UserId", box, "", 38, {840, 60}, {0, 500}, kInk);
    // Each column is 400 wide and centred 215 from the middle, so its inner edge is at 15 and the
    // two leave a gap of 30. The buttons use the same x, which keeps each one under its own copy.
    dialog->localTexts = Column(box, "This device", -215.0f);
    dialog->cloudTexts = Column(box, "Cloud", 215.0f);

    // The handlers hold a Ref and test it at each click, so a click does nothing once the dialog
    // is gone.
    engine::Ref<ChooseData> ref = dialog;
    ButtonOf(box, "LocalButton", "Art/ui/button_blue", "Keep this", {380, 152}, {-215, -560})
        ->onClick.Add([ref] {
            if (ChooseData* d = ref.Get())
                d->OnLocalBtnClick();
        });
    ButtonOf(box, "CloudButton", "Art/ui/button_green", "Keep cloud", {380, 152}, {215, -560})
        ->onClick.Add([ref] {
            if (ChooseData* d = ref.Get())
                d->OnCloudBtnClick();
        });
    return dialog;
}

WebConnecting* BuildWebConnecting(GameObject& root) {
    RectNode* layer = Stretched("WebConnecting", root);
    GameObject& object = layer->GetGameObject();
    engine::ui::CanvasGroup* dim = DimLayer(object);
    auto* overlay = object.AddComponent<WebConnecting>();
    overlay->canvasGroup = dim;

    Image* panel = Picture("Panel", object, "Art/ui/panel", {860, 760}, {0, 0}, true);
    GameObject& box = panel->GetGameObject();
    auto* pop = box.AddComponent<engine::ui::CanvasGroup>();
    // Invisible until ShowPop fades it in, so Show can bring up the dimmed layer alone.
    pop->alpha = 0.0f;
    overlay->popGroup = pop;
    Image* ribbon = Picture("Ribbon", box, "Art/ui/title_ribbon", {640, 150}, {0, 380});
    Text("Title", ribbon->GetGameObject(), "Connecting", 60, {600, 110}, {0, 8});
    overlay->error_msg_1 = Text("Message1", box, "", 46, {760, 120}, {0, 200}, kInk);
    Label* second = Text("Message2", box, "", 38, {760, 160}, {0, 50}, kInk);
    second->wrap = true;
    overlay->error_msg_2 = second;

    engine::Ref<WebConnecting> ref = overlay;
    ButtonOf(box, "RetryButton", "Art/ui/button_green", "Retry", {420, 160}, {0, -220})->onClick.Add([ref] {
        if (WebConnecting* w = ref.Get())
            w->OnRetryBtnClick();
    });
    // The button's right edge meets the panel's: 370 plus half of 120 is 430, half of the panel's
    // 860.
    engine::ui::Button* close =
        ButtonOf(box, "CloseButton", "Art/ui/circle_button", "X", {120, 120}, {370, 330});
    close->onClick.Add([ref] {
        if (WebConnecting* w = ref.Get())
            w->OnCloseBtnClick();
    });
    // ShowPop switches the whole button on or off by its showClose argument, so the reference is
    // to the object and not to its Button component.
    overlay->close_go = &close->GetGameObject();
    return overlay;
}

GameObject* BuildOverlay(GameObject* parent) {
    GameObject* root = GameObject::Create("UIExtension", parent);
    // Inactive while it is built, so that no component wakes before its references are set;
    // Instance activates the finished tree.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    const glm::ivec2 screen = engine::ui::Screen::Current().Size();
    canvas->SetScreenSize(screen.x, screen.y);
    canvas->sortingOrder = UIExtension::kSortingOrder;
    auto* overlay = root->AddComponent<UIExtension>();
    overlay->chooseData = BuildChooseData(*root);
    overlay->webConnecting = BuildWebConnecting(*root);
    // Switched off before the root is activated, so the wait stays closed until its own Show
    // switches it on.
    overlay->webConnecting->GetGameObject().SetActive(false);
    return root;
}

/// Opens the overlay's dialog; with no overlay the choice stays open.
class OverlayDialog final : public ICloudChoiceDialog {
public:
    void ShowChooseData(const std::string& userId, const SaveDictionary& local, const SaveDictionary& cloud,
                        std::function<void()> keepLocal, std::function<void()> keepCloud) override {
        if (UIExtension* overlay = UIExtension::Instance()) {
            overlay->ShowChooseData(userId, local, cloud, std::move(keepLocal), std::move(keepCloud));
            return;
        }
        // Neither action runs on this path, so no copy is picked on the player's behalf.
        engine::Log::Error("The save choice cannot be shown: the overlay is missing; both copies are kept "
                           "until the next start");
    }
};

} // namespace

void UIExtension::RegisterTemplate() {
    engine::Templates::Register(kTemplate, &BuildOverlay);
}

UIExtension* UIExtension::Instance() {
    // An overlay on its way out counts as missing, so a call made during its destruction goes on
    // to build a new one.
    if (UIExtension* overlay = InstanceSlot().Get(); overlay != nullptr && !overlay->IsBeingDestroyed())
        return overlay;
    if (engine::Engine::TryCurrent() == nullptr)
        return nullptr;
    // Checked at each build and not just once, because the templates may have been cleared since
    // the last registration.
    if (!engine::Templates::Has(kTemplate))
        RegisterTemplate();
    GameObject* root = engine::Templates::Instantiate(kTemplate);
    UIExtension* overlay = root != nullptr ? root->GetComponent<UIExtension>() : nullptr;
    // A failed build leaves nothing behind: the root is destroyed and the slot is not set, so the
    // next call tries again.
    if (overlay == nullptr) {
        engine::Log::Error("The template '{}' has no overlay", kTemplate);
        if (root != nullptr)
            engine::Destroy(root);
        return nullptr;
    }
    root->SetActive(true);
    // The dialog's object was left active by the builder, unlike the connection wait's, so it is
    // closed here before anyone can see or press it.
    if (ChooseData* dialog = overlay->chooseData.Get())
        dialog->GetGameObject().SetActive(false);
    root->DontDestroyOnLoad();
    InstanceSlot() = overlay;
    return overlay;
}

ICloudChoiceDialog& UIExtension::Dialog() {
    // One stateless object serves every request and looks the overlay up each time. Its reference
    // can therefore be handed out before the overlay exists and stays valid after the overlay is
    // gone.
    static OverlayDialog dialog;
    return dialog;
}

void UIExtension::ShowChooseData(const std::string& userId, const SaveDictionary& local,
                                 const SaveDictionary& cloud, std::function<void()> keepLocal,
                                 std::function<void()> keepCloud) {
    if (ChooseData* dialog = chooseData.Get())
        dialog->Show(userId, local, cloud, std::move(keepLocal), std::move(keepCloud));
}

void UIExtension::FreshCueGotStatus() {
    // A catalogue set on the overlay wins over the engine's. The choice is made at each call, so
    // one set after the overlay was built still takes effect.
    CueSkinDataSet& catalogue = cueSkinDataSet != nullptr ? *cueSkinDataSet : CueSkinDataSet::Get();
    catalogue.FreshCueGotStatus();
}

void UIExtension::OnDestroy() {
    // The slot may already hold a newer overlay, built while this one was being destroyed; that
    // one must stay.
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

} // namespace game

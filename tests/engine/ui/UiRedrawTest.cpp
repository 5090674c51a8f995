// Render on demand: every change to what an interface node shows asks for the next frame to draw; writing
// what is already there does not.

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::render::Color;

// Keeps one image, one label and one canvas group for the whole test, so a change made by one case
// is the starting point of the next.
class UiRedrawTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_image = Node("Icon", m_canvas->GetGameObject(), {100, 100})
                      ->GetGameObject()
                      .AddComponent<engine::ui::Image>();
        m_label = Node("Caption", m_canvas->GetGameObject(), {300, 80})
                      ->GetGameObject()
                      .AddComponent<engine::ui::Label>();
        m_label->SetText("Level 1");
        m_group = m_canvas->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        // Drawing on demand starts once the nodes are in place, and the two frames use up the
        // redraws their creation asked for. Otherwise the first case, which changes nothing, could
        // see a frame drawn.
        GetEngine().SetRenderOnDemand(true);
        Frames(2);
    }
    // Runs the change in a frame's update phase; answers whether that frame drew.
    bool Draws(const std::function<void()>& change) {
        // The hook stays with the engine after its frame, so the flag makes the change run once.
        // Without it earlier changes would replay in later frames: the alpha of 0.5 and the whole
        // colour's alpha of 1 would keep overwriting each other and cause redraws.
        GetEngine().AddHook(engine::Phase::AfterUpdate, [change, done = false]() mutable {
            if (!done)
                change();
            done = true;
        });
        Frames(1);
        return GetEngine().FrameDrawn();
    }

    engine::ui::Image* m_image = nullptr;
    engine::ui::Label* m_label = nullptr;
    engine::ui::CanvasGroup* m_group = nullptr;
};

TEST_F(UiRedrawTest, ChangesDrawTheNextFrameAndRewritesDoNot) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool draws;
    };
    // The order matters. A rewrite counts as one only right after the case that wrote the value,
    // and the label is switched off after its text and font size have had their turn.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"an image's colour channel", [this] { m_image->color.a = 0.5f; }, true},
        {"the same channel again", [this] { m_image->color.a = 0.5f; }, false},
        {"a whole colour",
         [this] {
             m_image->color = Color{1, 0, 0, 1};
         },
         true},
        {"a fill amount", [this] { m_image->fillAmount = 0.25f; }, true},
        {"a sprite", [this] { m_image->sprite = "Art/icon/coin"; }, true},
        {"the same sprite", [this] { m_image->sprite = "Art/icon/coin"; }, false},
        {"a material value", [this] { m_image->MaterialInstance().SetFloat("_Angle", 90.0f); }, true},
        {"the same material value", [this] { m_image->MaterialInstance().SetFloat("_Angle", 90.0f); }, false},
        {"a texture offset",
         [this] {
             m_image->MaterialInstance().SetTextureOffset({0.5f, 0.0f});
         },
         true},
        {"a label's text", [this] { m_label->SetText("Level 2"); }, true},
        {"the same text", [this] { m_label->SetText("Level 2"); }, false},
        {"a font size", [this] { m_label->fontSize = 60.0f; }, true},
        {"a group's alpha", [this] { m_group->alpha = 0.5f; }, true},
        {"a node's size",
         [this] {
             m_image->Node()->SetSizeDelta({120, 100});
         },
         true},
        {"the same size",
         [this] {
             m_image->Node()->SetSizeDelta({120, 100});
         },
         false},
        {"a node's place",
         [this] {
             m_image->Node()->SetAnchoredPosition({10, 0});
         },
         true},
        {"a sibling move", [this] { m_image->GetTransform().SetAsLastSibling(); }, true},
        {"switching a node off", [this] { m_label->GetGameObject().SetActive(false); }, true},
        {"a canvas's order", [this] { m_canvas->sortingOrder = 3; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draws(c.change), c.draws);
        // A change asks for one frame, not for steady drawing. This also leaves nothing pending
        // that could make the next case seem to draw.
        EXPECT_FALSE(Draws([] {})) << "and the frame after draws nothing";
    }
}

TEST_F(UiRedrawTest, APointerStepDrawsTheFrameItArrivesIn) {
    // The step is queued before the frame without a hook, and that very frame has to draw.
    m_events.Queue().Push({engine::ui::PointerAction::Move, {10, 10}});
    Frames(1);
    EXPECT_TRUE(GetEngine().FrameDrawn());
}

} // namespace

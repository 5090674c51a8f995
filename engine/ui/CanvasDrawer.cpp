/*
 * Walks the running world's canvases from back to front and draws their visible graphics, each
 * with its group alpha and mask clip. Without a current engine it draws nothing. A clip is set for
 * one graphic and removed right after its draw, so it does not cut the next one.
 */
#include "engine/ui/CanvasDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {

void DrawCanvases(render::Renderer& renderer, render::TextureCache& textures, render::FontCache& fonts) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return;
    std::vector<Canvas*> canvases = engine->GetWorld().FindObjectsOfType<Canvas>();
    // The stable sort keeps canvases of equal order in the sequence the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        DrawContext context{renderer, textures, fonts, *canvas};
        for (Graphic* graphic : canvas->GetGameObject().GetComponentsInChildren<Graphic>()) {
            if (!graphic->IsActiveAndEnabled())
                continue;
            const float alpha = GroupAlpha(graphic->GetGameObject());
            if (alpha <= 0.0f)
                continue;
            const std::optional<Rect> clip = ClipOf(graphic->GetGameObject());
            if (clip) {
                if (clip->size.x <= 0.0f || clip->size.y <= 0.0f)
                    continue;
                // Canvas y points up and screen y down, so the top edge comes from the clip's
                // maximum y; this keeps the pixel size positive. On a 540 x 1170 screen, min
                // (-540, 0) with size (1080, 1170) becomes (0, 0, 540, 585).
                const glm::vec2 topLeft = canvas->CanvasToScreen({clip->min.x, clip->Max().y});
                const glm::vec2 bottomRight = canvas->CanvasToScreen({clip->Max().x, clip->min.y});
                renderer.SetClip(glm::vec4(topLeft, bottomRight - topLeft));
            }
            graphic->Draw(context, alpha);
            if (clip)
                renderer.SetClip(std::nullopt);
        }
    }
}

} // namespace engine::ui

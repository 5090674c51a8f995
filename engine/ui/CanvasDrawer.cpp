#include "engine/ui/CanvasDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

void DrawCanvases(render::Renderer& renderer, render::TextureCache& textures, render::FontCache& fonts) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return;
    std::vector<Canvas*> canvases = engine->GetWorld().FindObjectsOfType<Canvas>();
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
            if (alpha > 0.0f)
                graphic->Draw(context, alpha);
        }
    }
}

} // namespace engine::ui

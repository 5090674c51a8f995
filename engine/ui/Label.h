#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RichText.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

/// Where text sits in its rect, across and up.
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// A rich-text label (see ParseRichText for its tags): wrapped at its rect's width when asked, aligned in
/// its rect, drawn in its colour or the tags' colours, optionally shaded from a top to a bottom colour.
/// Inline sprites come from its sprite list by index, drawn as tall as the line.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    /// Font size in interface units.
    Watched<float> fontSize{40.0f};
    Watched<bool> bold{false};
    Watched<TextAlign> align{TextAlign::Center};
    Watched<TextVAlign> valign{TextVAlign::Middle};
    Watched<bool> wrap{false};
    /// Top and bottom colours that multiply the text's colour, top to bottom.
    Watched<std::optional<std::pair<render::Color, render::Color>>> gradient;
    /// Inline sprites by resource path, for <sprite=N>.
    Watched<std::vector<std::string>> sprites;

    void SetText(std::string text) {
        if (text == m_text)
            return;
        m_text = std::move(text);
        RequestRedraw();
    }
    [[nodiscard]] const std::string& Text() const { return m_text; }

    void Draw(DrawContext& context, float groupAlpha) override;

    /// A laid-out piece: a run's text or sprite with its box in the node's rect space (min corner and
    /// size, in units).
    struct Piece {
        TextRun run;
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };
    /// Lays the text out as it is drawn, measuring with the context's fonts; kept until the text, its
    /// style or the rect changes.
    [[nodiscard]] const std::vector<Piece>& LayoutWith(const DrawContext& context) const;

private:
    /// What the kept layout was made from.
    struct LayoutKey {
        std::string text;
        float fontSize = 0.0f;
        bool bold = false;
        bool wrap = false;
        TextAlign align = TextAlign::Center;
        TextVAlign valign = TextVAlign::Middle;
        Rect rect;
        float unitsPerPixel = 0.0f;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable std::optional<LayoutKey> m_layoutKey;
    mutable std::vector<Piece> m_layout;
    std::string m_text;
};

} // namespace engine::ui

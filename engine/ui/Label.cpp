/*
 * Turns rich text into positioned pieces and draws each as a textured quad. LayoutWith parses the
 * text into runs, splits them into words, fills lines, aligns them in the rect and keeps the
 * result under a key of its inputs. Draw then applies colour, state tint, group alpha and shade,
 * which are not in the key, so changing them does not lay the text out again. Measuring and
 * drawing go through the same PixelSize, so boxes match the text textures.
 */
#include "engine/ui/Label.h"

#include "engine/render/Font.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::ui {
namespace {

// Line height as a multiple of font size: 40 units give a 48-unit line.
constexpr float kLineSpacing = 1.2f;

using MeasureFn = std::function<glm::vec2(const TextRun&)>;

// Splits runs into words (each keeping its trailing space) and line breaks.
std::vector<TextRun> Words(const std::vector<TextRun>& runs) {
    std::vector<TextRun> out;
    for (const TextRun& run : runs) {
        // A sprite run is never split; it counts as one word.
        if (run.sprite >= 0) {
            out.push_back(run);
            continue;
        }
        std::size_t start = 0;
        // Runs one past the last character so that the final word is also emitted. "go now" gives
        // "go " and "now".
        for (std::size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            if (!end && run.text[i] != ' ' && run.text[i] != '\n')
                continue;
            TextRun word = run;
            word.text = run.text.substr(start, end ? i - start : i - start + (run.text[i] == ' ' ? 1 : 0));
            if (!word.text.empty())
                out.push_back(word);
            // A break becomes a run of its own, which LayoutRuns recognises by its text. It keeps
            // the run's size, since that sets the height of a blank line.
            if (!end && run.text[i] == '\n')
                out.push_back(TextRun{std::string(1, '\n'), run.bold, run.color, run.size, run.voffset, -1});
            start = i + 1;
        }
    }
    return out;
}

struct Line {
    std::vector<Label::Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

std::vector<Label::Piece> LayoutRuns(const std::vector<TextRun>& runs, const Rect& rect, bool wrap,
                                     TextAlign align, TextVAlign valign, const MeasureFn& measure) {
    std::vector<Line> lines(1);
    for (const TextRun& word : Words(runs)) {
        if (word.text == "\n") {
            // Gives an empty line its height, so two breaks in a row leave a visible gap.
            lines.back().height = std::max(lines.back().height, word.size * kLineSpacing);
            lines.emplace_back();
            continue;
        }
        const glm::vec2 size = word.sprite >= 0 ? glm::vec2(word.size, word.size) : measure(word);
        // The first piece always stays on its line, so a word wider than the rect overflows
        // instead of leaving an empty line before it. Half a unit of slack absorbs measuring
        // error. The word's trailing space counts towards its width.
        if (wrap && !lines.back().pieces.empty() && lines.back().width + size.x > rect.size.x + 0.5f)
            lines.emplace_back();
        Line& line = lines.back();
        line.pieces.push_back({word, {line.width, 0.0f}, size});
        line.width += size.x;
        line.height = std::max(line.height, word.size * kLineSpacing);
    }
    float total = 0.0f;
    for (const Line& line : lines)
        total += line.height;
    // Finds the top edge of the whole block, from which lines step down. In a rect from 0 to 100,
    // a middle-aligned block 60 high starts at 80.
    float top = valign == TextVAlign::Top      ? rect.Max().y
                : valign == TextVAlign::Bottom ? rect.min.y + total
                                               : rect.Center().y + total * 0.5f;
    std::vector<Label::Piece> out;
    for (Line& line : lines) {
        const float left = align == TextAlign::Left    ? rect.min.x
                           : align == TextAlign::Right ? rect.Max().x - line.width
                                                       : rect.Center().x - line.width * 0.5f;
        for (Label::Piece& piece : line.pieces) {
            // Centre each piece on the line's middle, raised by its vertical offset.
            const float middle = top - line.height * 0.5f + piece.run.voffset * piece.run.size;
            // Until here piece.min.x was the offset within the line; adding the line's left edge
            // puts it in rect space.
            piece.min = {left + piece.min.x, middle - piece.size.y * 0.5f};
            out.push_back(piece);
        }
        top -= line.height;
    }
    return out;
}

int PixelSize(float units, const Canvas& canvas) {
    // At 0.5 units per pixel, 40 units become 80 pixels. At least 1 is returned, so tiny text
    // never asks for size 0.
    return std::max(1, static_cast<int>(std::lround(units / canvas.UnitsPerPixel())));
}

} // namespace

const std::vector<Label::Piece>& Label::LayoutWith(const DrawContext& context) const {
    const RectNode* node = Node();
    const Rect rect = node != nullptr ? node->LocalRect() : Rect{};
    const float unitsPerPixel = context.canvas.UnitsPerPixel();
    MeasureFn measure = [&](const TextRun& run) {
        const glm::ivec2 px =
            context.fonts.Measure(run.bold ? render::FontFace::Bold : render::FontFace::Regular,
                                  PixelSize(run.size, context.canvas), run.text);
        return glm::vec2(px) * unitsPerPixel;
    };
    // The scale is part of the key because font sizes round to whole pixels, so measured widths in
    // units can change with it.
    LayoutKey key{m_text, fontSize, bold, wrap, align, valign, rect, unitsPerPixel};
    if (m_layoutKey == key)
        return m_layout;
    // Replaces the pieces that an earlier call's reference points to, so callers should not hold
    // on to them across layouts.
    m_layout = LayoutRuns(ParseRichText(m_text, fontSize, bold), rect, wrap, align, valign, measure);
    m_layoutKey = std::move(key);
    return m_layout;
}

void Label::Draw(DrawContext& context, float groupAlpha) {
    if (m_text.empty())
        return;
    const RectNode* node = Node();
    const Rect rect = node != nullptr ? node->LocalRect() : Rect{};
    const auto& shade = gradient.Get();
    const std::vector<std::string>& inlineSprites = sprites.Get();
    for (const Piece& piece : LayoutWith(context)) {
        // A tag's colour replaces the label's own, while the state tint applies to both.
        render::Color tint = piece.run.color.value_or(color) * stateTint;
        tint.a *= groupAlpha;
        render::Color top = tint;
        render::Color bottom = tint;
        if (shade && rect.size.y > 0.0f) {
            // The shade runs over the whole rect, so every piece on a line agrees.
            const float tTop =
                std::clamp((rect.Max().y - piece.min.y - piece.size.y) / rect.size.y, 0.0f, 1.0f);
            // Fractions run down from the rect's top: in a rect from 0 to 100, a piece from 40 to
            // 60 shades from 0.4 to 0.6.
            const float tBottom = std::clamp((rect.Max().y - piece.min.y) / rect.size.y, 0.0f, 1.0f);
            top = tint * shade->first.Lerp(shade->second, tTop);
            bottom = tint * shade->first.Lerp(shade->second, tBottom);
        }
        const render::Texture* texture = nullptr;
        if (piece.run.sprite >= 0) {
            // An index beyond the list leaves the texture null, so nothing is drawn but the piece
            // keeps its space in the line.
            if (static_cast<std::size_t>(piece.run.sprite) < inlineSprites.size())
                texture = context.textures.Get(inlineSprites[static_cast<std::size_t>(piece.run.sprite)]);
            // Inline sprites skip the label's colour, state tint and shade, taking only their tag
            // colour or white with the group alpha.
            top = bottom = piece.run.color.value_or(render::Color::White()).WithAlpha(groupAlpha);
        } else {
            texture = context.fonts.Text(piece.run.bold ? render::FontFace::Bold : render::FontFace::Regular,
                                         PixelSize(piece.run.size, context.canvas), piece.run.text);
        }
        if (texture == nullptr)
            continue;
        const glm::vec2 lo = piece.min;
        const glm::vec2 hi = piece.min + piece.size;
        render::Triangles quad;
        quad.AddQuad({ToScreen(context, {lo.x, hi.y}), top, {0, 0}},
                     {ToScreen(context, {hi.x, hi.y}), top, {1, 0}},
                     {ToScreen(context, {hi.x, lo.y}), bottom, {1, 1}},
                     {ToScreen(context, {lo.x, lo.y}), bottom, {0, 1}});
        context.renderer.DrawTriangles(quad, texture);
    }
}

} // namespace engine::ui

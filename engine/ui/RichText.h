#pragma once

#include "engine/render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// A piece of text in one style, or one inline sprite.
struct TextRun {
    std::string text;
    bool bold = false;
    /// The colour a tag set; none draws in the label's own colour.
    std::optional<render::Color> color;
    /// Font size in interface units.
    float size = 0.0f;
    /// Raise above the baseline, in em (times the run's size).
    float voffset = 0.0f;
    /// An inline sprite's index into the label's sprite list, or -1 for text.
    int sprite = -1;
    bool operator==(const TextRun&) const = default;
};

/// Splits marked-up text into runs. Tags: <b>..</b>; <color=NAME> or <color=#RRGGBB[AA]> and <#RRGGBB>
/// closed by </color>; <size=N> in units, <size=+N> / <size=-N> relative and <size=N%>, closed by
/// </size>; <voffset=Nem> closed by </voffset>; <sprite=N> and <sprite index=N>. A tag it does not know
/// stays as text; a closing tag with nothing open is dropped.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view markup, float baseSize,
                                                 bool baseBold = false);

/// The colour a tag names: "red", "green", "blue", "white", "black", "yellow", "orange", "purple" or hex.
[[nodiscard]] std::optional<render::Color> NamedColor(std::string_view name);

} // namespace engine::ui

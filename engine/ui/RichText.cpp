/*
 * Scans markup once from left to right, gathering plain characters in a buffer and cutting a run
 * whenever the style changes or a sprite comes in. Opening tags copy the current style, change one
 * property and push the copy; closing tags remove the entry of their kind. A tag handler that
 * answers false has changed nothing, which lets the scanner keep the tag's characters as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine::ui {
namespace {

struct Style {
    bool bold = false;
    std::optional<render::Color> color;
    float size = 0.0f;
    float voffset = 0.0f;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"'))
        text.remove_suffix(1);
    return text;
}

// Accepts the text only if the number uses all of it after trimming, so "12px" and an empty string
// give none. from_chars takes a leading minus but no leading plus.
std::optional<float> Number(std::string_view text) {
    text = Trim(text);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

class Parser {
public:
    // The base style sits at the bottom and is never popped, so m_stack.back() is valid throughout
    // and m_stack holds one entry more than m_names.
    Parser(float baseSize, bool baseBold) { m_stack.push_back({baseBold, std::nullopt, baseSize, 0.0f}); }

    std::vector<TextRun> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const std::size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
            // When a tag is refused only the '<' is taken as text and scanning resumes right after
            // it. In "<<b>" the first try sees the body "<b" and fails, then the second '<' opens
            // a real bold tag.
            if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            m_text += markup[i++];
        }
        Flush();
        // Moves the result out, so a parser serves a single Run.
        return std::move(m_runs);
    }

private:
    void Flush() {
        if (m_text.empty())
            return;
        const Style& s = m_stack.back();
        m_runs.push_back({m_text, s.bold, s.color, s.size, s.voffset, -1});
        m_text.clear();
    }
    void Push(Style style, std::string name) {
        // The buffered text belongs to the old style and has to be cut before the new one becomes
        // the top.
        Flush();
        m_stack.push_back(style);
        m_names.push_back(std::move(name));
    }
    void Pop(const std::string& name) {
        // Close the innermost tag of that kind; a stray closing tag does nothing.
        for (std::size_t k = m_names.size(); k-- > 0;) {
            if (m_names[k] != name)
                continue;
            Flush();
            // The name at k belongs to the style at k + 1, because the base style has no name.
            m_stack.erase(m_stack.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
    }
    bool Tag(std::string_view body);
    bool Sprite(std::string_view value);
    bool Size(std::string_view value);

    std::vector<Style> m_stack;
    std::vector<std::string> m_names;
    std::vector<TextRun> m_runs;
    std::string m_text;
};

bool Parser::Sprite(std::string_view value) {
    value = Trim(value);
    if (Lower(value.substr(0, 5)) == "index")
        value = Trim(
            value.substr(value.find('=') == std::string_view::npos ? value.size() : value.find('=') + 1));
    auto index = Number(value);
    if (!index || *index < 0)
        return false;
    // Text before the sprite goes out first to keep the reading order. The sprite takes the
    // current style but pushes none, so it needs no closing tag.
    Flush();
    const Style& s = m_stack.back();
    m_runs.push_back({"", s.bold, s.color, s.size, s.voffset, static_cast<int>(*index)});
    return true;
}

bool Parser::Size(std::string_view value) {
    value = Trim(value);
    if (value.empty())
        return false;
    Style style = m_stack.back();
    const float current = style.size;
    // A percentage applies to the size in force, so 50% inside 50% of a base of 40 gives 10.
    if (value.back() == '%') {
        auto percent = Number(value.substr(0, value.size() - 1));
        if (!percent)
            return false;
        style.size = current * *percent / 100.0f;
    } else if (value.front() == '+' || value.front() == '-') {
        // The sign is cut off and applied by hand, as Number refuses a plus.
        auto delta = Number(value.substr(1));
        if (!delta)
            return false;
        style.size = current + (value.front() == '+' ? *delta : -*delta);
    } else {
        auto absolute = Number(value);
        if (!absolute)
            return false;
        style.size = *absolute;
    }
    Push(style, "size");
    return true;
}

bool Parser::Tag(std::string_view body) {
    const std::string lower = Lower(body);
    if (lower == "b") {
        Style style = m_stack.back();
        style.bold = true;
        Push(style, "b");
        return true;
    }
    if (!lower.empty() && lower.front() == '/') {
        const std::string name = lower.substr(1);
        // Other closing tags, such as "/sprite", stay as text, while a known one is swallowed even
        // if Pop finds nothing to close.
        if (name != "b" && name != "color" && name != "size" && name != "voffset")
            return false;
        Pop(name);
        return true;
    }
    if (!lower.empty() && lower.front() == '#') {
        auto color = render::Color::FromHex(body);
        if (!color)
            return false;
        Style style = m_stack.back();
        style.color = color;
        // Pushed under the name "color" so that </color> closes the short form too.
        Push(style, "color");
        return true;
    }
    // The name ends at the first '=' or space: "size=20" splits into "size" and "20", "sprite
    // index=3" into "sprite" and "index=3". Lower keeps the length, so these positions also fit
    // body.
    const std::size_t eq = lower.find('=');
    const std::size_t space = lower.find(' ');
    const std::string name = lower.substr(0, std::min(eq, space));
    const std::string_view value =
        body.substr(std::min(eq, space) == std::string::npos ? body.size() : std::min(eq, space) + 1);
    if (name == "color") {
        auto color = NamedColor(Trim(value));
        if (!color)
            return false;
        Style style = m_stack.back();
        style.color = color;
        Push(style, "color");
        return true;
    }
    if (name == "size")
        return Size(value);
    if (name == "voffset") {
        std::string_view v = Trim(value);
        // The unit is optional: "0.5em" and "0.5" both give 0.5, and a bare "em" is left whole for
        // Number to refuse.
        if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em")
            v.remove_suffix(2);
        auto em = Number(v);
        if (!em)
            return false;
        Style style = m_stack.back();
        style.voffset = *em;
        Push(style, "voffset");
        return true;
    }
    if (name == "sprite")
        return Sprite(value);
    return false;
}

} // namespace

std::optional<render::Color> NamedColor(std::string_view name) {
    const std::string lower = Lower(name);
    struct Named {
        const char* name;
        render::Color color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.125f, 0.94f, 1}},
    };
    for (const Named& n : kNames)
        if (lower == n.name)
            return n.color;
    return render::Color::FromHex(name);
}

std::vector<TextRun> ParseRichText(std::string_view markup, float baseSize, bool baseBold) {
    return Parser(baseSize, baseBold).Run(markup);
}

} // namespace engine::ui

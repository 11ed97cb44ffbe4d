/*
 * Builds each minigame's 100x30 marquee: a five-band ground in the key colour with a bevelled
 * frame, then the name in arcade lettering with a warm or cool row gradient. The id becomes the
 * display name, upper-cased with '_' shown as spaces. Names of up to 11 characters are drawn on
 * one centred line, and longer ones are split at a space into two lines.
 */
#include "art/marquee.hpp"

#include <cctype>

#include "art/lettering.hpp"
#include "art/palette.hpp"

namespace {

std::string DisplayName(const std::string& id) {
    std::string s;
    // The cast to unsigned char keeps std::toupper defined for negative char values.
    for (char c : id) s += c == '_' ? ' ' : char(std::toupper((unsigned char)c));
    return s;
}

// Splits at the space nearest the middle.
std::pair<std::string, std::string> TwoLines(const std::string& name) {
    size_t best = std::string::npos;
    // The strict < means that of two spaces equally near the middle, the earlier one wins; "SHAPE
    // INVADERS" (14, middle 7) splits at its only space, index 5.
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] == ' ' && (best == std::string::npos ||
                               std::abs(int(i) - int(name.size()) / 2) < std::abs(int(best) - int(name.size()) / 2)))
            best = i;
    // A long name with no space stays on the first line, and the second line is drawn empty.
    if (best == std::string::npos) return {name, ""};
    return {name.substr(0, best), name.substr(best + 1)};
}

}  // namespace

TCanvas Marquee(const TAssetContext& ctx, const std::string& id, const TMarqueeStyle& style) {
    TCanvas m(100, 30);
    // The outer bands are darkened and the centre band is lightened toward 'Z', so the ground is
    // brightest in the middle.
    m.VerticalBands(0, 0, 100, 30, {Shade(style.key, 2, 3), style.key, Mix(style.key, Pal('Z'), 60), style.key,
                                    Shade(style.key, 2, 3)});
    m.Frame(0, 0, 100, 30, Pal('K'));
    // Light edges on the top and left and darker ones on the bottom and right give the print a
    // raised bevel.
    m.FillRect(1, 1, 98, 1, Pal('Z'));
    m.FillRect(1, 1, 1, 28, Pal('Z'));
    m.FillRect(1, 28, 98, 1, Pal('T'));
    m.FillRect(98, 1, 1, 28, Pal('T'));
    TLetteringStyle letters;
    letters.rowFill = style.cool ? std::vector<unsigned>{Pal('Z'), Pal('Z'), Pal('Z'), Pal('c'), Pal('c'), Pal('b'), Pal('b')}
                                 : std::vector<unsigned>{Pal('y'), Pal('y'), Pal('y'), Pal('o'), Pal('o'), Pal('r'), Pal('r')};
    letters.outline = Pal('K');
    letters.shadow = Pal('k');
    const TArcadeLettering& font = Lettering(ctx);
    std::string name = DisplayName(id);
    // Every marquee carries its name alone: a row of cabinets reads as one set.
    if (name.size() <= 11) {
        // Eight-pixel glyphs at y 11 span rows 11-18, centred in the 30-pixel height; two lines
        // use y 5 and 17.
        font.DrawCentred(m, name, 50, 11, letters);
    } else {
        auto [a, b] = TwoLines(name);
        font.DrawCentred(m, a, 50, 5, letters);
        font.DrawCentred(m, b, 50, 17, letters);
    }
    return m;
}

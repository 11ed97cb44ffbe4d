#include "arcade/play/shadowed_text.hpp"

#include "foundation/drawing.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {

// The shadow in near-black two pixels left and down, then the text in the colour it came in.
void DrawWithShadow(void (*draw)(const std::string&, float, float), const std::string& text, float x, float y) {
    int r, g, b;
    GfxGetColor(r, g, b);
    GfxSetColor(2, 2, 6);
    draw(text, x - 2, y + 2);
    GfxSetColor(r, g, b);
    draw(text, x, y);
}

}  // namespace

void DrawShadowedText(const std::string& text, float x, float y) { DrawWithShadow(GfxDrawText, text, x, y); }

void DrawShadowedTextCentered(const std::string& text, float x, float y) {
    DrawWithShadow(DrawTextCenteredAt, text, x, y);
}

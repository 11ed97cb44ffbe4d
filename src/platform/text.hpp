#pragma once
// Text drawing in the current font: a TrueType face at a pixel size, or the built-in font.
#include <memory>
#include <string>

class TFont;

// Selects the font later text is drawn in; null selects the built-in font.
void FontSelect(const std::shared_ptr<TFont>& font);
void FontSelect(std::nullptr_t);
std::shared_ptr<TFont> FontSelected();

// Draws text with its top-left at (x, y) plus the origin, under the current colour, alpha, blend,
// scale and rotation. One byte per character.
void GfxDrawText(const std::string& text, float x, float y);
// Width and height of the text in the current font, unscaled.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

#pragma once
// Text with a dark shadow down and to the left, in the caller's colour (the floor's popups).
#include <string>

// From x, as GfxDrawText places text.
void DrawShadowedText(const std::string& text, float x, float y);
// Centred on (x, y), as DrawTextCenteredAt places text.
void DrawShadowedTextCentered(const std::string& text, float x, float y);

#pragma once
// The current drawing state that every draw call reads: colour, alpha, blend mode, scale, rotation,
// origin, viewport (clip rectangle in screen coordinates) and line width.
#include <SDL_blendmode.h>
#include <SDL_pixels.h>

enum TBlendMode { BLEND_MASK = 1, BLEND_SOLID = 2, BLEND_ALPHA = 3, BLEND_LIGHT = 4, BLEND_SHADE = 5 };

struct TGfxState {
    int r = 255, g = 255, b = 255;  // tint, each 0..255
    float alpha = 1.0f;
    int blend = BLEND_ALPHA;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise, about the image handle
    float originX = 0.0f, originY = 0.0f;
    int viewX = 0, viewY = 0, viewW = 800, viewH = 600;
    float lineWidth = 1.0f;
};

const TGfxState& GfxState();

void GfxSetColor(int r, int g, int b);  // clamped to 0..255
void GfxGetColor(int& r, int& g, int& b);
void GfxSetAlpha(float a);              // clamped to 0..1
float GfxGetAlpha();
void GfxSetBlend(int mode);
int GfxGetBlend();
void GfxSetScale(float sx, float sy);
void GfxGetScale(float& sx, float& sy);
void GfxSetRotation(float degrees);
float GfxGetRotation();
void GfxSetOrigin(float x, float y);
void GfxGetOrigin(float& x, float& y);
void GfxSetViewport(int x, int y, int w, int h);
void GfxGetViewport(int& x, int& y, int& w, int& h);
void GfxSetLineWidth(float w);
float GfxGetLineWidth();
// The SDL blend mode that stands for the current blend mode. Shade multiplies: SDL's multiply mode
// adds dst * (1 - src alpha), so shading sources must be premultiplied by their alpha.
SDL_BlendMode GfxSdlBlendMode();
// True when the current mode needs premultiplied sources (textures and colours).
bool GfxBlendPremultiplied();
// The colour draws use under the current mode: the tint with the alpha, premultiplied for shade,
// opaque for solid.
SDL_Color GfxDrawColor();
// Applies the viewport to the renderer (after a display open or a renderer change).
void GfxApplyViewport();

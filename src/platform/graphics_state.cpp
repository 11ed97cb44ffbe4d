/*
 * Holds the one drawing state in a file-local TGfxState: setters clamp colour, alpha and viewport
 * size and store the rest as given, and getters read the fields back. Only the viewport reaches
 * the renderer at once, as its clip rectangle. Blend mode and draw colour are turned into SDL
 * terms whenever a draw asks, from blend, alpha and tint together.
 */
#include "platform/graphics_state.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display.hpp"

namespace {
TGfxState state;
}

const TGfxState& GfxState() { return state; }

void GfxSetColor(int r, int g, int b) {
    state.r = std::clamp(r, 0, 255);
    state.g = std::clamp(g, 0, 255);
    state.b = std::clamp(b, 0, 255);
}

void GfxGetColor(int& r, int& g, int& b) {
    r = state.r;
    g = state.g;
    b = state.b;
}

void GfxSetAlpha(float a) { state.alpha = std::clamp(a, 0.0f, 1.0f); }
float GfxGetAlpha() { return state.alpha; }
void GfxSetBlend(int mode) { state.blend = mode; }
int GfxGetBlend() { return state.blend; }

void GfxSetScale(float sx, float sy) {
    state.scaleX = sx;
    state.scaleY = sy;
}

void GfxGetScale(float& sx, float& sy) {
    sx = state.scaleX;
    sy = state.scaleY;
}

void GfxSetRotation(float degrees) { state.rotation = degrees; }
float GfxGetRotation() { return state.rotation; }

void GfxSetOrigin(float x, float y) {
    state.originX = x;
    state.originY = y;
}

void GfxGetOrigin(float& x, float& y) {
    x = state.originX;
    y = state.originY;
}

void GfxSetViewport(int x, int y, int w, int h) {
    state.viewX = x;
    state.viewY = y;
    // Negative sizes become 0, which GfxApplyViewport turns into a clip that shows nothing.
    state.viewW = std::max(w, 0);
    state.viewH = std::max(h, 0);
    GfxApplyViewport();
}

void GfxGetViewport(int& x, int& y, int& w, int& h) {
    x = state.viewX;
    y = state.viewY;
    w = state.viewW;
    h = state.viewH;
}

void GfxSetLineWidth(float w) { state.lineWidth = w; }
float GfxGetLineWidth() { return state.lineWidth; }

void GfxApplyViewport() {
    SDL_Renderer* r = GfxSdlRenderer();
    // Without a renderer the viewport is only stored, and nothing is clipped until this runs again
    // with one.
    if (!r) return;
    SDL_Rect clip{state.viewX, state.viewY, state.viewW, state.viewH};
    if (clip.w == 0 || clip.h == 0) {
        // An empty viewport clips everything; SDL treats an empty rectangle as "no clipping".
        clip = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(r, &clip);
}

SDL_BlendMode GfxSdlBlendMode() {
    switch (state.blend) {
        case BLEND_SOLID: return SDL_BLENDMODE_NONE;
        case BLEND_LIGHT: return SDL_BLENDMODE_ADD;
        case BLEND_SHADE: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

bool GfxBlendPremultiplied() { return state.blend == BLEND_SHADE; }

SDL_Color GfxDrawColor() {
    // Alpha 0.5 gives lround(127.5) = 128. Solid ignores alpha and draws opaque.
    int a = int(std::lround(state.alpha * 255.0f));
    if (state.blend == BLEND_SOLID) a = 255;
    if (state.blend != BLEND_SHADE) return SDL_Color{Uint8(state.r), Uint8(state.g), Uint8(state.b), Uint8(a)};
    // Rounded premultiply: tint 200 at a = 128 gives (25600 + 127) / 255 = 100.
    auto pre = [a](int c) { return Uint8((c * a + 127) / 255); };
    return SDL_Color{pre(state.r), pre(state.g), pre(state.b), Uint8(a)};
}

#pragma once
// Drawing helpers shared by every screen: draw-state resets, centred drawing, tiling over the
// viewport, mirrored quads and the frame counter. Positions are in 800x600 virtual-screen pixels.
#include <string>

#include "platform/image.hpp"

// Alpha 1, colour white, clear colour black, scale (1,1), rotation 0.
void ResetDrawState();
// Alpha blending, then ResetDrawState, origin (0,0) and viewport (0,0,800,600).
void ResetDrawStateFull();
// Origin (0,0) and viewport (0,0,800,600).
void ResetViewport();
// Frames counted over the last whole second; call once per frame.
int CountFPS();

// Text in the current font, image frames, filled rectangles and ovals centred on (x, y).
void DrawTextCentered(const std::string& text, float x, float y);
void DrawTextCenteredAt(const std::string& text, float x, float y);
void DrawImageCentered(const TImagePtr& image, float x, float y, int frame);
void DrawRectCentered(float x, float y, float w, float h);
void DrawOvalCentered(float x, float y, float w, float h);
// The outline of the rectangle in the current line width.
void DrawRectOutline(float x, float y, float w, float h);
// Frame 0 four times, mirrored about the shared edges, into a whole twice as wide and high.
void DrawMirroredQuad(const TImagePtr& image, float x, float y, int centred);

// Copies of the frame over the whole viewport, in a grid anchored at (x, y).
void TileImageScaled(const TImagePtr& image, float x, float y, int frame);
// One row of copies across the viewport at height y.
void TileImageRow(const TImagePtr& image, float x, float y, int frame);

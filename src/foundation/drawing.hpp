#pragma once
// Drawing helpers shared by every screen.

// Alpha 1, colour white, clear colour black, scale (1,1), rotation 0.
void ResetDrawState();
// Alpha blending, then ResetDrawState, origin (0,0) and viewport (0,0,800,600).
void ResetDrawStateFull();
// Origin (0,0) and viewport (0,0,800,600).
void ResetViewport();
// Frames counted over the last whole second; call once per frame.
int CountFPS();

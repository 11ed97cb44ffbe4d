#pragma once
// The end-of-frame routine with its 60 Hz pacing, and the thin window services of the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPeriodicTimer;

extern int frameCount;
extern int frameLimiting;
extern int showDebugOverlay;
extern int scanlinesOn;
extern std::unique_ptr<TPeriodicTimer> frameTimer;
// Links to the layers above, set by them at start-up: the program's orderly shutdown, and the
// front end's music upkeep run once a frame.
extern std::function<void()> endProgramHook;
extern std::function<void()> musicUpkeepHook;

// The orderly shutdown through endProgramHook; without one, the process exits with code 0.
[[noreturn]] void EndProgramByHook();

// Ends the current frame: counts it, resets the viewport, draws the debug overlay, ends the program
// when the window was closed, paces against the frame timer, presents, and reads Alt with "=".
void FlipFrame();
// Presents the back buffer: 0 at once, 1 after the vertical blank, -1 the platform's choice. Then
// the pictures made from images that are gone (tiled sheets, fill layers, mirrored copies) go.
void FlipScreen(int sync);
// Counts the frames presented in ms milliseconds and turns frame limiting on above 65.
void MeasureBaseFPS(int ms);
// Presents black frames through FlipFrame for ms milliseconds.
void BlankFrames(int ms);
void RenderDebugOverlay();
// The overlay's four lines, as drawn.
std::vector<std::string> DebugOverlayLines(int fps);
void SetOriginInt(int x, int y);
void SetViewportInt(int x, int y, int width, int height);

#pragma once
// The frame of every front-end screen: the inside of an arcade monitor with the star field, and the
// monitor's scanlines and bezel laid over it at the end. The monitor screen is the 540x420 rectangle
// at (130,100).
#include <memory>
#include <string>

struct TMonitor;

// The front-end monitor: blue and red splash bezel, no lives, clock or score bar.
std::shared_ptr<TMonitor> CreateSplashMonitor();
// Starts a front-end frame: the empty monitor, the stars when alpha > 0 (at that alpha and scale),
// darkened for text panels when darken is 1.
void RenderSplashBackground(float alpha, int darken, float starScale);
// Ends a front-end frame (before FlipFrame): scanlines, bezel and glass.
void RenderMonitorFrame();
// Origin on the monitor screen, viewport on it scaled about its centre by the current scale.
void SetMonitorScreenViewport();
void RenderSplashScanlines();
void BeginSplashMonitorRender();
// A yellow title in the small arcade font at the scale, centred on x 400.
void DrawScreenTitle(const std::string& text, float y, float scale);

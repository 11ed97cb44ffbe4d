/*
 * Sets the renderer's current drawing or clear colour from colours, fixed palette entries and
 * clock-driven blinking or cycling. Every computed channel passes through Channel, which truncates
 * it and clamps it to 0..255, so scaled or averaged floats reach the renderer in range. The
 * blinking and cycling colours read the game clock through PhaseOf, so the same call gives a
 * different colour as time passes.
 */
#include "foundation/color.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "foundation/game_clock.hpp"
#include "foundation/number_text.hpp"
#include "foundation/text_util.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"

namespace {

// A computed channel as the renderer takes it: truncated, and inside 0..255 (NaN gives 0).
int Channel(double v) {
    // For example, -3 gives 0, 12.9 gives 12 and 300.7 gives 255.
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : int(v);
}

void SetColorOf(double r, double g, double b) { GfxSetColor(Channel(r), Channel(g), Channel(b)); }

// Where the game clock stands within a period of ms milliseconds.
int PhaseOf(int ms) { return int(unsigned(GameMillisecs()) % unsigned(ms)); }

}  // namespace

void TColor::Set(float f, const TColor* other) const {
    if (other) {
        // The mean of white and black is 127.5 per channel, which Channel truncates to 127.
        SetColorOf((double(r) + other->r) / 2, (double(g) + other->g) / 2, (double(b) + other->b) / 2);
    } else {
        // Each channel is floored before it is clamped: r 200 with f 0.5 gives 100, and with f 2
        // gives 400, clamped to 255.
        SetColorOf(std::floor(double(r) * f), std::floor(double(g) * f), std::floor(double(b) * f));
    }
}

void TColor::SetCLS(float f) const {
    GfxSetClsColor(Channel(std::floor(double(r) * f)), Channel(std::floor(double(g) * f)),
                   Channel(std::floor(double(b) * f)));
}

std::shared_ptr<TColor> CreateColor(float r, float g, float b) {
    auto color = std::make_shared<TColor>();
    color->r = r;
    color->g = g;
    color->b = b;
    return color;
}

std::shared_ptr<TColor> ParseColor(const std::string& text) {
    // Empty pieces are dropped, as everywhere text is split: "255,,0,0" and "255,0,0," are three values.
    const TTokenList pieces = Tokenize(text, ",");
    // Any count other than three, including an empty text, throws with the whole text quoted.
    if (pieces.Count() != 3) throw std::runtime_error("Need 3 values for color: '" + text + "'");
    return CreateColor(float(RtStringToFloat(pieces.ValueAtIndex(0))), float(RtStringToFloat(pieces.ValueAtIndex(1))),
                       float(RtStringToFloat(pieces.ValueAtIndex(2))));
}

int MakeARGB(int r, int g, int b) {
    // Shifting unsigned values avoids signed overflow; (255,128,0) gives 0xFF808000, which is
    // negative as an int32.
    return int32_t(0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
}

void SetColorScaled(int r, int g, int b, float f) { SetColorOf(double(r) * f, double(g) * f, double(b) * f); }
void SetColorWhite() { GfxSetColor(255, 255, 255); }
void SetColorBlack() { GfxSetColor(0, 0, 0); }
void SetYellowColor() { GfxSetColor(255, 240, 0); }
void SetRedColor() { GfxSetColor(216, 0, 0); }
void SetOrangeColor() { GfxSetColor(255, 140, 0); }
void SetGreenColor() { GfxSetColor(0, 216, 0); }
void SetGrey(float level) { SetColorScaled(255, 255, 255, level); }
void SetHighlightColor(float f) { SetColorScaled(62, 214, 255, f); }

void SetBlinkRedColor() {
    if (PhaseOf(500) < 250) {
        GfxSetColor(255, 128, 128);
    } else {
        GfxSetColor(255, 4, 4);
    }
}

void SetCycleColor() {
    static const int kCycle[5][3] = {{16, 16, 216}, {180, 16, 180}, {216, 16, 16}, {16, 180, 16}, {255, 240, 0}};
    // PhaseOf(1000) is 0..999, so the index is 0..4; 650 ms into a second selects entry 3, green.
    const int* c = kCycle[PhaseOf(1000) / 200];
    GfxSetColor(c[0], c[1], c[2]);
}

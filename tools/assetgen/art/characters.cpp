/*
 * Draws the virus face and the token from canvas primitives in an order where later steps read or
 * overwrite earlier ones. The face lays head, horns and tail in the fill colour, then darkens rows
 * that still hold exactly that colour. It then adds eyes, brows and mouth, shifts optional glitch
 * slices, and outlines last so the outline surrounds every part. The token stacks discs from outer
 * to inner, then adds notches, pips and an outline.
 */
#include "art/characters.hpp"

#include <algorithm>

#include "art/palette.hpp"

#include <algorithm>

// Brace order must follow the fields: fill, dark, outline, eye, pupil, brow, tooth, toothLit,
// mouth.
TVirusColours VirusRamp() {
    return {Pal('5'), Pal('4'), Pal('0'), Pal('7'), Pal('0'), Pal('1'), Pal('6'), Pal('7'), Pal('1')};
}

TVirusColours VirusGreen() {
    return {Pal('v'), Pal('g'), Pal('d'), Pal('Z'), Pal('k'), Pal('d'), Pal('w'), Pal('Z'), Pal('d')};
}

TCanvas VirusFace(int w, int h, int look, const TVirusColours& c, bool glitch) {
    TCanvas face(w, h);
    // For a 32x28 face: headTop 6, headBottom 21, left 4, right 28, corner radius 4.
    int headTop = h * 3 / 16 + 1, headBottom = h * 12 / 16;
    int left = w / 10 + 1, right = w - w / 10 - 1;
    int r = std::max(2, (right - left) / 5);
    // head: a rounded block
    face.FillRect(left + r, headTop, right - left - 2 * r, headBottom - headTop, c.fill);
    face.FillRect(left, headTop + r, right - left, headBottom - headTop - 2 * r, c.fill);
    face.FillEllipse(left + r, headTop + r, r, r, c.fill);
    face.FillEllipse(right - r - 1, headTop + r, r, r, c.fill);
    face.FillEllipse(left + r, headBottom - r - 1, r, r, c.fill);
    face.FillEllipse(right - r - 1, headBottom - r - 1, r, r, c.fill);
    // three stair-step horns, narrowing upward (the middle one tallest)
    int step = std::max(1, h / 16), hw = std::max(3, w / 8);
    for (int i = 0; i < 3; ++i) {
        int cx = left + (right - left) * (i + 1) / 4, steps = i == 1 ? 3 : 2;
        for (int k = 0; k < steps; ++k) {
            // Steps narrow upward; for w = 32 the middle horn's widths are 4, 2 and 1. The (i - 1)
            // * k term leans the outer horns outward as they rise, and the step + 1 height
            // overlaps the step below by a row.
            int width = std::max(1, hw * (steps - k) / steps), y = headTop - step * (k + 1);
            face.FillRect(cx - width / 2 + (i - 1) * k, y, width, step + 1, c.fill);
        }
    }
    // tail: three rows of scanline fragments
    int frag = std::max(1, h / 20);
    for (int row = 0; row < 3; ++row) {
        int y = headBottom + row * frag * 2;
        int inset = (row + 1) * (right - left) / 10;
        // Lower rows are inset further, spaced wider and made narrower (widths 7, 5, 3 at spacing
        // 4, 8, 12). Odd rows are nudged 2 pixels right.
        for (int x = left + inset; x < right - inset; x += 4 * (row + 1))
            face.FillRect(x + (row % 2) * 2, y, 2 * (3 - row) + 1, frag, c.fill);
    }
    // darker scan rows every 4th row
    for (int y = headTop; y < headBottom; y += 4)
        for (int x = 0; x < w; ++x)
            if (face.Get(x, y) == c.fill) face.Set(x, y, c.dark);
    // eyes and brows
    int eyeY = headTop + (headBottom - headTop) * 2 / 5, eyeRx = std::max(2, w / 9), eyeRy = std::max(2, h / 9);
    int eyeL = left + (right - left) * 3 / 10, eyeR = left + (right - left) * 7 / 10;
    for (int ex : {eyeL, eyeR}) {
        face.FillEllipse(ex, eyeY, eyeRx, eyeRy, c.eye);
        int pr = std::max(1, eyeRx / 2);
        // look moves the pupil eyeRx - pr toward that side, inside the lower part of the eye. For
        // w = 32 the pupil is a 2x2 square starting at ex + 2 when look is 1.
        face.FillRect(ex + look * (eyeRx - pr) - pr / 2, eyeY + eyeRy - 2 * pr, pr + 1, pr + 1, c.pupil);
    }
    int browY = eyeY - eyeRy - std::max(1, h / 20);
    int bt = std::max(1, h / 24);
    face.ThickLine(eyeL - eyeRx, browY - 2 * bt, eyeL + eyeRx, browY + bt, bt + 1, c.brow);
    // Each brow runs from its outer top end down to its inner end, so the two form a V.
    face.ThickLine(eyeR + eyeRx, browY - 2 * bt, eyeR - eyeRx, browY + bt, bt + 1, c.brow);
    // the grin: a crescent with square teeth and two canines
    int mouthTop = eyeY + eyeRy + std::max(1, h / 16), mouthH = std::max(3, (headBottom - mouthTop) * 3 / 4);
    int mouthL = left + (right - left) / 6, mouthR = right - (right - left) / 6;
    for (int x = mouthL; x < mouthR; ++x) {
        int t = x - (mouthL + mouthR) / 2, half = (mouthR - mouthL) / 2;
        // A parabola that is mouthH deep at the centre and falls to 0 at the ends. Columns of
        // depth 0 or less are skipped.
        int depth = mouthH - mouthH * t * t / std::max(1, half * half);
        if (depth > 0) face.FillRect(x, mouthTop, 1, depth, c.mouth);
    }
    int tooth = std::max(2, (mouthR - mouthL) / 8), toothH = std::max(1, mouthH / 3);
    for (int x = mouthL + 1, i = 0; x + tooth <= mouthR - 1; x += tooth, ++i) {
        int t = x + tooth / 2 - (mouthL + mouthR) / 2, half = (mouthR - mouthL) / 2;
        // A tooth is drawn only where the mouth is at least toothH + 1 deep under its centre.
        // Width tooth - 1 leaves a one-pixel gap between teeth.
        if (mouthH - mouthH * t * t / std::max(1, half * half) < toothH + 1) continue;
        face.FillRect(x, mouthTop, tooth - 1, toothH, i % 2 ? c.tooth : c.toothLit);
    }
    for (int cx : {mouthL + tooth, mouthR - tooth - 1})
        face.FillPolygon({{cx - tooth / 2, mouthTop}, {cx + tooth / 2, mouthTop}, {cx, mouthTop + toothH * 2}},
                         c.toothLit);
    if (glitch) {
        // two slices pushed sideways
        for (int y0 : {headTop + (headBottom - headTop) / 4, headTop + (headBottom - headTop) * 3 / 4}) {
            TCanvas slice = face.Crop(0, y0, w, std::max(1, h / 24));
            face.FillRect(0, y0, w, slice.Height(), 0);
            // Clears the band to transparent after the copy is taken. The copy is then stamped 2
            // pixels left or right by row parity, and pixels pushed past the edge are clipped.
            for (int y = 0; y < slice.Height(); ++y)
                for (int x = 0; x < w; ++x) face.Set(x, y0 + y, 0);
            face.Stamp(slice, y0 % 2 ? 2 : -2, y0);
        }
    }
    face.Outline(c.outline);
    return face;
}

TCanvas Token(int size, unsigned rim, int pips) {
    TCanvas t(size, size);
    int r = size / 2 - 1, cx = size / 2, cy = size / 2;
    // a brass disc: dark rim, the coloured star rim, the face with a lit upper right
    t.FillEllipse(cx, cy, r, r, Pal('W'));
    t.FillEllipse(cx, cy, r - 1, r - 1, rim);
    // Leaves a band of max(2, size/10) pixels for the rims. For size 33: r = 15 and face = 12.
    int face = std::max(1, r - std::max(2, size / 10));
    t.FillEllipse(cx, cy, face, face, Pal('X'));
    t.FillEllipse(cx + face / 6, cy - face / 6, face * 5 / 6, face * 5 / 6, Pal('Y'));
    t.FillEllipse(cx + face / 3, cy - face / 3, std::max(1, face / 4), std::max(1, face / 4), Pal('a'));
    // star notches on the rim
    for (int i = 0; i < 8; ++i) {
        // Eight compass directions scaled to 10, with the diagonals as 7.
        static const int dx[8] = {0, 7, 10, 7, 0, -7, -10, -7}, dy[8] = {-10, -7, 0, 7, 10, 7, 0, -7};
        t.Set(cx + dx[i] * (r - 1) / 10, cy + dy[i] * (r - 1) / 10, Pal('a'));
    }
    {
        int pr = std::max(1, size / 16), gap = pr * 3;
        int n = std::clamp(pips, 0, 4);
        for (int i = 0; i < n; ++i) {
            // At most four pips, centred on cx at 3*pr spacing. For size 33 and three pips: cx -
            // 6, cx and cx + 6.
            int px = cx - (n - 1) * gap / 2 + i * gap;
            t.FillEllipse(px, cy, pr, pr, Pal('W'));
        }
    }
    t.Outline(Pal('K'));
    return t;
}

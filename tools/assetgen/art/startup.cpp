// The start-up window's pictures (the loading screen, its bar and animated screen, the start button)
// and the window icon.
#include "art/characters.hpp"
#include "art/lettering.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/png_file.hpp"

namespace {

// The 378x200 loading background: a night-blue hall with a cabinet on the left whose screen window
// (60x54 centred on (84,104)) is left open for the animated screen, the game's name at the top right
// and a trough for the progress bar at (174,89). The name and its line sit on one plain band of sky:
// a band edge through the letters cut them in two.
TCanvas LoadingBackground(const TAssetContext& ctx) {
    TCanvas img(378, 200);
    img.VerticalBands(0, 0, 378, 200, {Pal('N'), Pal('N'), Pal('N'), Pal('P'), Pal('I'), Pal('J')});
    // a faint floor grid below the horizon
    for (int x = -200; x < 600; x += 24) img.Line(189 + (x - 189) / 4, 150, x, 200, Rgb(60, 60, 160, 90));
    for (int y : {156, 166, 180, 198}) img.FillRect(0, y, 378, 2, Rgb(60, 60, 160, 90));
    img.FillRect(0, 150, 378, 2, Pal('c'));
    // the cabinet, lit from the upper right
    img.FillRect(20, 30, 128, 170, Pal('K'));
    img.FillRect(22, 32, 20, 168, Pal('S'));
    img.FillRect(42, 32, 104, 168, Pal('T'));
    img.FillRect(144, 32, 2, 168, Pal('L'));
    img.FillRect(42, 32, 104, 24, Pal('m'));  // marquee
    img.FillRect(42, 54, 104, 2, Pal('K'));
    Lettering(ctx).DrawCentred(img, "PLAY", 94, 40, {{Pal('y'), Pal('y'), Pal('o'), Pal('o'), Pal('r')}, Pal('K'), 0, 1});
    img.FillRect(46, 70, 76, 68, Pal('S'));  // bezel around the screen
    img.Frame(46, 70, 76, 68, Pal('K'));
    img.FillRect(50, 74, 68, 60, Pal('k'));
    img.FillRect(40, 146, 108, 14, Pal('S'));  // control ledge with a stick and buttons
    img.FillRect(40, 146, 108, 2, Pal('L'));
    img.FillRect(62, 136, 4, 12, Pal('K'));
    img.FillEllipse(64, 135, 4, 4, Pal('r'));
    img.FillEllipse(100, 151, 4, 3, Pal('y'));
    img.FillEllipse(116, 151, 4, 3, Pal('r'));
    img.FillRect(84, 170, 20, 12, Pal('K'));  // coin slot
    img.FillRect(90, 173, 8, 6, Pal('o'));
    // the open screen window
    for (int y = 77; y < 131; ++y)
        for (int x = 54; x < 114; ++x) img.Set(x, y, 0);
    // the name, and the trough of the progress bar
    Lettering(ctx).DrawCentred(img, "QUARXEL", 268, 22,
                               {{Pal('y'), Pal('y'), Pal('y'), Pal('o'), Pal('o'), Pal('r'), Pal('r')}, Pal('K'), Pal('P'), 3});
    Lettering(ctx).DrawCentred(img, "CATCH THE VIDEO VIRUS!", 268, 56, {{Pal('c')}, 0, Pal('k'), 1});
    img.FillRect(170, 85, 188, 30, Pal('K'));
    img.Frame(170, 85, 188, 30, Pal('J'));
    img.FillRect(174, 89, 180, 22, Rgb(4, 4, 96));
    return img;
}

// The progress bar: a segmented neon tube, blue at the edges and white in the core.
TCanvas LoadBar() {
    TCanvas bar(180, 22, Rgb(4, 4, 40));
    for (int x = 2; x < 178; x += 8) {
        bar.FillRect(x, 3, 6, 16, Pal('b'));
        bar.FillRect(x + 1, 5, 4, 12, Pal('c'));
        bar.FillRect(x + 2, 9, 2, 4, Pal('Z'));
    }
    bar.Frame(0, 0, 180, 22, Pal('J'));
    return bar;
}

// The loading screen's picture: the virus face looking left, ahead and right on CRT black.
TCanvas LoaderScreen() {
    std::vector<TCanvas> cells;
    for (int look : {-1, 0, 1}) {
        TCanvas cell(60, 54, Pal('k'));
        TCanvas face = VirusFace(28, 24, look, VirusGreen()).Enlarged(2);
        cell.Blit(face, 30 - face.Width() / 2 + look * 2, 28 - face.Height() / 2);
        for (int y = 2; y < 54; y += 3) cell.FillRect(0, y, 60, 1, Rgb(0, 0, 0, 110));
        cells.push_back(cell);
    }
    return MakeStrip(cells);
}

// A keycap reading CLICK TO START, centred on the window's start area.
TCanvas StartButton(const TAssetContext& ctx) {
    TCanvas key(136, 32);
    key.FillRect(1, 1, 134, 30, Pal('S'));
    key.FillRect(1, 1, 132, 26, Pal('T'));
    key.FillRect(3, 3, 128, 22, Pal('L'));
    key.FillRect(3, 3, 128, 2, Pal('Z'));
    key.Frame(0, 0, 136, 32, Pal('K'));
    Lettering(ctx).DrawCentred(key, "CLICK TO START", 68, 10, {{Pal('r')}, 0, 0, 1});
    return key;
}

// The window icon: a brass token stamped with the game's initial, at 32 and 16 pixels.
TCanvas IconToken(const TAssetContext& ctx, int size) {
    TCanvas t = Token(size - 2, Pal('c'), 0);
    TCanvas icon(size, size);
    icon.Blit(t, 1, 1);
    int scale = size >= 32 ? 2 : 1;
    Lettering(ctx).DrawCentred(icon, "Q", size / 2, size / 2 - 4 * scale + 1, {{Pal('W')}, 0, 0, scale});
    return icon;
}

}  // namespace

ASSET_GENERATOR(art_startup) {
    SaveImage(ctx, "media/startup/loading.png", LoadingBackground(ctx));
    SaveImage(ctx, "media/startup/loadbar.png", LoadBar());
    SaveImage(ctx, "media/startup/screen.png", LoaderScreen());
    SaveImage(ctx, "media/startup/start_button.png", StartButton(ctx));
    WriteBytes(ctx.gameDir / "media/images/icon.ico", EncodeIco({IconToken(ctx, 32), IconToken(ctx, 16)}));
}

// The vault of the prize game: gold-lined walls with a two-frame shimmer, and the falling treasures,
// which are the treasure pictures of sixteen of the arcade's own minigames.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

// Index n is written out as gem-(n+1).png, so this order sets each game's gem number.
const char* const kGemGames[16] = {"hogger",         "shape_invaders", "electron_zombies", "pizzaroids",
                                   "fritz_ski",      "candy_lander",   "hail_mary",        "o_type",
                                   "high_climber",   "captain_uranus", "air_supply",       "shark_safari",
                                   "stoc_man",       "magic_missile",  "moonwalk_patrol",  "soda_jerk"};

TCanvas Vault() {
    const unsigned gold = Rgb(240, 200, 40), dark = Rgb(10, 12, 60), blue = Rgb(0, 30, 160);
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140, dark);
        for (int x = 0; x < 180; x += 30) {
            c.FillRect(x, 0, 2, 140, Shade(gold, 2, 3));
            c.FillRect(x + 14, 0, 2, 140, Rgb(20, 24, 90));
        }
        for (int y = 12; y < 140; y += 32) c.FillRect(0, y, 180, 1, Rgb(20, 24, 90));
        c.FillRect(0, 0, 180, 6, gold), c.FillRect(0, 6, 180, 1, Shade(gold, 1, 2));
        c.FillRect(0, 130, 180, 10, blue), c.FillRect(0, 129, 180, 1, gold);
        // The seed is reset in every frame, so both frames draw the same 40 sparkle positions;
        // phase puts each sparkle in only one frame, which makes the shimmer.
        TArtRandom rnd(81);
        for (int i = 0; i < 40; ++i) {
            int x = rnd.Range(0, 179), y = rnd.Range(8, 126), phase = rnd.Range(0, 1);
            if (phase == f) c.Set(x, y, Rgb(255, 255, 255)), c.Set(x + 1, y, Rgb(255, 240, 160));
        }
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

}  // namespace

ASSET_GENERATOR(scene_special) {
    const std::string dir = "arcades/minigames/special/";
    for (int n = 0; n < 16; ++n) {
        // Each game's treasure.art is fetched through ContentArt and rendered as it stands.
        const TArtFile& treasure = ContentArt(ctx, std::string("arcades/minigames/") + kGemGames[n] + "/treasure.art");
        SaveImage(ctx, dir + "gem-" + std::to_string(n + 1) + ".png", RenderArtImage(treasure));
    }
    SaveImage(ctx, dir + "bkg_vault.png", Vault());
}

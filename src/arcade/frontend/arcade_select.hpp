#pragma once
// The rules behind the arcade selection screen: how far the player has unlocked, and the dealt
// mystery mix.
#include <memory>
#include <string>
#include <vector>

#include "platform/image.hpp"

struct TArcade;
struct TProfile;

// Rows of the arcade selection menu.
constexpr int kSelectBack = 0, kSelectArcade = 1, kSelectMystery = 2, kSelect1Dollar = 3;
// The 1-dollar dash plays this many picked minigames.
constexpr int k1DollarPicks = 4;
// The mystery mix deals this many distinct minigames before its boss.
constexpr int kMysteryGames = 13;

// The leading arcades won, counting from the first (a later win without the earlier ones counts
// nothing); all of them while the profile forces the unlock.
int UnlockedArcades(const TProfile& profile);
// A new mystery mix: 13 distinct games dealt from games, then one dealt boss, which is its bossNum.
std::shared_ptr<TArcade> DealMysteryMix(const std::vector<std::string>& games, const std::vector<std::string>& bosses);

// Drawing shared by both selection screens, at the current scale.

// Frame of a marquee centred on (x, y) in the current colour. With the treasure view on, a game
// whose treasure the player lacks shows faint under a question mark, the others a little dimmed.
void DrawSelectMarquee(const TImagePtr& image, int frame, float x, float y, int treasureView, int hasTreasure);
// A filled rectangle in the colour, with its top-left at (x, y).
void FillRectColored(int r, int g, int b, float x, float y, float w, float h);

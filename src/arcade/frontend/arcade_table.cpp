/*
 * Holds the game's arcades as one flat list of minigame names and finds marquee images by name in
 * top's imgArcadeMarquee map; TArcade::MarqueeImage passes its own list entry to that lookup.
 */
#include "arcade/frontend/arcade_table.hpp"

#include "arcade/frontend/top.hpp"

// Built once on first call; 42 names read in runs of kArcadeGames, entries 0 to 13 the first
// arcade, 14 to 27 the second, 28 to 41 the third.
const TArcadeTable& GameArcadeTable() {
    static const TArcadeTable table = {
        "hogger", "shape_invaders", "electron_zombies", "pizzaroids", "fritz_ski", "candy_lander", "hail_mary",
        "o_type", "high_climber", "captain_uranus", "air_supply", "shark_safari", "stoc_man", "star_chores",
        "stoc_man", "pizzaroids", "magic_missile", "captain_uranus", "moonwalk_patrol", "car_hunter", "up_your_alley",
        "shape_invaders", "soda_jerk", "fritz_ski", "1492", "hogger", "astro_terrestrial", "world_war_iii",
        "electron_zombies", "candy_lander", "soda_jerk", "shark_safari", "clowns_revenge", "moonwalk_patrol",
        "hail_mary", "ninja_1999", "miami_heist", "stoc_man", "car_hunter", "basements_bad_guys", "shape_invaders",
        "fortran",
    };
    return table;
}

TImagePtr TArcade::MarqueeImage(int i) const {
    // Out-of-range indices give null before the vector is touched.
    if (i < 0 || i >= int(minigames.size())) return nullptr;
    return MarqueeImageByName(minigames[size_t(i)]);
}

TImagePtr MarqueeImageByName(const std::string& id) {
    // Null while top is unset or when the id has no marquee.
    if (!top) return nullptr;
    auto found = top->imgArcadeMarquee.find(id);
    return found == top->imgArcadeMarquee.end() ? nullptr : found->second;
}

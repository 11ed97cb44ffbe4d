/*
 * Maps each minigame folder id to its player function through one static table, from which the id
 * list and the player lookup are both derived, and turns a player's chosen keys into injected key
 * events. THeldKeys remembers which directions it has put down, so Apply sends a down or up only
 * when a direction changes, while fire is injected as a fresh press on every frame it is set.
 * ReleaseAll lets up whatever is still down and clears the input.
 */
#include "players/minigame_players.hpp"

#include <map>
#include <vector>

#include "players/games/player_kit.hpp"
#include "platform/input.hpp"

using namespace players;

namespace {

struct TEntry {
    const char* id;
    TMinigamePlayer player;
};

// Every minigame folder of the data set with its player, in the order the arcades first deal them,
// the prize game last: the one list of the folders that the tests and the tools play.
const std::vector<TEntry>& Entries() {
    // Built once on the first call; its order is the order MinigameIds returns.
    static const std::vector<TEntry> entries = {
        {"hogger", PlayHogger},
        {"shape_invaders", PlayShapeInvaders},
        {"electron_zombies", PlayElectronZombies},
        {"pizzaroids", PlayPizzaroids},
        {"fritz_ski", PlayFritzSki},
        {"candy_lander", PlayCandyLander},
        {"hail_mary", PlayHailMary},
        {"o_type", PlayOType},
        {"high_climber", PlayHighClimber},
        {"captain_uranus", PlayCaptainUranus},
        {"air_supply", PlayAirSupply},
        {"shark_safari", PlaySharkSafari},
        {"stoc_man", PlayStocMan},
        {"star_chores", PlayStarChores},
        {"magic_missile", PlayMagicMissile},
        {"moonwalk_patrol", PlayMoonwalkPatrol},
        {"car_hunter", PlayCarHunter},
        {"up_your_alley", PlayUpYourAlley},
        {"soda_jerk", PlaySodaJerk},
        {"1492", Play1492},
        {"astro_terrestrial", PlayAstroTerrestrial},
        {"world_war_iii", PlayWorldWarIII},
        {"clowns_revenge", PlayClownsRevenge},
        {"ninja_1999", PlayNinja1999},
        {"miami_heist", PlayMiamiHeist},
        {"basements_bad_guys", PlayBasementsBadGuys},
        {"fortran", PlayFortran},
        {"special", PlaySpecial},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& MinigameIds() {
    // Copied from the table once, so every caller shares the same list.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const TEntry& e : Entries()) out.push_back(e.id);
        return out;
    }();
    return ids;
}

// Any id but "special" gets four, an unknown one included.
int LevelsOf(const std::string& id) { return id == "special" ? 1 : 4; }

TMinigamePlayer PlayerFor(const std::string& id) {
    // A linear search by exact string; an id not in the table gives an empty std::function, which
    // must be tested before it is called.
    for (const TEntry& e : Entries())
        if (id == e.id) return e.player;
    return {};
}

void THeldKeys::Apply(const TKeys& keys) {
    // All four directions are passed each frame, so one left out of keys is let up if it was down.
    Hold(vk::LEFT, keys.left), Hold(vk::RIGHT, keys.right), Hold(vk::UP, keys.up), Hold(vk::DOWN, keys.down);
    if (keys.fire) InjectKeyPress(vk::SPACE);
}

void THeldKeys::ReleaseAll() {
    for (auto [key, down] : held)
        if (down) InjectKeyUp(key);
    held.clear();
    InputClearKeys();
}

void THeldKeys::Hold(int key, bool down) {
    // held[key] inserts false for a key not seen yet, so a first request to let it up sends
    // nothing, and a first request to hold it sends a down.
    if (down == held[key]) return;
    held[key] = down;
    down ? InjectKeyDown(key) : InjectKeyUp(key);
}

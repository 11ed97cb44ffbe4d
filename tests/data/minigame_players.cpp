/*
 * Maps minigame ids to per-frame key choosers, and turns a chosen TKeys into injected key events.
 * PlayerFor builds its id table once and looks ids up in it. THeldKeys records which arrow keys it
 * has put down, so Apply sends key-down or key-up only when a key's state changes. Fire is instead
 * sent as a fresh press on every call that asks for it. ReleaseAll lifts every key still recorded
 * down and clears both its record and the input keys.
 */
#include "minigame_players.hpp"

#include <map>

#include "data/players/player_kit.hpp"
#include "platform/input.hpp"

using namespace players;

TMinigamePlayer PlayerFor(const std::string& id) {
    // Built on the first call and shared by all later calls.
    static const std::map<std::string, TMinigamePlayer> byId = {
        {"hogger", PlayHogger},
        {"shape_invaders", PlayShapeInvaders},
        {"electron_zombies", PlayElectronZombies},
        {"pizzaroids", PlayPizzaroids},
        {"fritz_ski", PlayFritzSki},
        {"special", PlaySpecial},
        {"captain_uranus", PlayCaptainUranus},
        {"air_supply", PlayAirSupply},
        {"high_climber", PlayHighClimber},
        {"shark_safari", PlaySharkSafari},
        {"stoc_man", PlayStocMan},
        {"candy_lander", PlayCandyLander},
        {"hail_mary", PlayHailMary},
        {"star_chores", PlayStarChores},
        {"o_type", PlayOType},
        {"magic_missile", PlayMagicMissile},
        {"moonwalk_patrol", PlayMoonwalkPatrol},
        {"clowns_revenge", PlayClownsRevenge},
        {"miami_heist", PlayMiamiHeist},
        {"world_war_iii", PlayWorldWarIII},
        {"soda_jerk", PlaySodaJerk},
        {"ninja_1999", PlayNinja1999},
        {"car_hunter", PlayCarHunter},
        {"basements_bad_guys", PlayBasementsBadGuys},
        {"astro_terrestrial", PlayAstroTerrestrial},
        {"1492", Play1492},
        {"up_your_alley", PlayUpYourAlley},
        {"fortran", PlayFortran},
    };
    auto it = byId.find(id);
    // An id not in the table yields a default-constructed TMinigamePlayer.
    return it == byId.end() ? TMinigamePlayer() : it->second;
}

void THeldKeys::Apply(const TKeys& keys) {
    // The comma operator runs the four Hold calls left to right, one per arrow key.
    Hold(vk::LEFT, keys.left), Hold(vk::RIGHT, keys.right), Hold(vk::UP, keys.up), Hold(vk::DOWN, keys.down);
    // Fire is a press, not a hold, so each call with fire set injects a new press.
    if (keys.fire) InjectKeyPress(vk::SPACE);
}

void THeldKeys::ReleaseAll() {
    // Only keys still recorded down get a key-up.
    for (auto [key, down] : held)
        if (down) InjectKeyUp(key);
    held.clear();
    InputClearKeys();
}

void THeldKeys::Hold(int key, bool down) {
    // A key not yet in the map is inserted as false, so a first call asking it up injects nothing.
    if (down == held[key]) return;
    held[key] = down;
    down ? InjectKeyDown(key) : InjectKeyUp(key);
}

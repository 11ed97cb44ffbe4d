#include "player.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/menu.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/cabinet.hpp"
#include "arcade/play/game.hpp"
#include "arcade/play/row.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/input.hpp"

namespace {

constexpr int kMainPlay = 0, kMainTreasures = 1, kMainScoreboard = 2, kMainOptions = 4;
constexpr int kBoardJoinNew = 1;  // the scoreboard screen's JOIN NEW BOARD
constexpr int kOptionsTimeLimit = 1, kOptionsMusic = 2, kOptionsFx = 3, kOptionsRenderer = 5;
constexpr int kTreasureWaits = 2400;  // a treasure that has not come within about 20 s is left

bool InGame(const TGame1* game) {
    return game && (gameState == GAMESTATE_FLOOR || gameState == GAMESTATE_MINIGAME || gameState == GAMESTATE_GAME_LOST ||
                    gameState == GAMESTATE_GAME_WON);
}

bool Traced(const std::string& name) { return std::find(traceList.begin(), traceList.end(), name) != traceList.end(); }

// The front-end screen that ran last: a screen may leave for another before it saves.
std::string LastScreen() {
    const auto it = std::find_if(traceList.rbegin(), traceList.rend(), [](const std::string& t) { return t.starts_with("Screen"); });
    return it == traceList.rend() ? "" : *it;
}

// The step of the online board the game took last (drawing and the profile's own traces come after
// it): on the board's errands, what a save is part of and which prompt is up.
std::string BoardStep() {
    const auto it = std::find_if(traceList.rbegin(), traceList.rend(), [](const std::string& t) {
        return t == "ScreenNewScoreboard" || t == "enter initials" || t == "NetAddScore" || t.starts_with("NetGetScores");
    });
    return it == traceList.rend() ? "" : *it;
}

// The cabinet to play next: the nearest free one while tokens are to spare, the virus's with the
// last one; none once the tokens are spent.
std::shared_ptr<TCabinet> Target(const TGame1& game) {
    if (game.numTokens == 0) return nullptr;
    std::shared_ptr<TCabinet> found;
    for (const auto& c : game.currentRow->cabinets->ToVector()) {
        if (c->isCompleted || c->isOccupied || (game.numTokens == 1) != (c->hasVirus == 1)) continue;
        if (!found || std::abs(c->x - game.playerX) < std::abs(found->x - game.playerX)) found = c;
    }
    return found;
}

// The actor that carries the level's treasure, if one is in the level now.
std::shared_ptr<TActor> TreasureCarrier(TLevel& level) {
    std::shared_ptr<TActor> carrier;
    level.lActorClasses.ForEach([&](const std::shared_ptr<tActorClass>& c) {
        c->lActors.ForEach([&](const std::shared_ptr<TActor>& a) {
            if (a->sprite && a->sprite->isTreasure == 1) carrier = a;
        });
    });
    return carrier;
}

const char* KindOfErrand(TErrand errand) {
    switch (errand) {
        case TErrand::Options: return "options";
        case TErrand::Unlock: return "unlock";
        case TErrand::EraseScores: return "erase-scores";
        case TErrand::EraseTreasures: return "erase-treasures";
        case TErrand::CleanSlate: return "clean-slate";
        case TErrand::Renderer: return "renderer";
        case TErrand::Treasure: return "treasure";
        case TErrand::Virus: return "virus";
        case TErrand::Help: return "help";
        case TErrand::End: return "game-end";
        case TErrand::FirstContact: return "first-contact";
        case TErrand::BoardJoined: return "board-joined";
        case TErrand::BoardNamed: return "board-named";
        case TErrand::Initials: return "initials";
        case TErrand::ScoreOffered: return "score-offered";
        default: return "";
    }
}

}  // namespace

bool ErrandNamed(const std::string& name, TErrand& errand) {
    static const std::map<std::string, TErrand> names = {
        {"options", TErrand::Options},         {"unlock", TErrand::Unlock},           {"erase-scores", TErrand::EraseScores},
        {"erase-treasures", TErrand::EraseTreasures}, {"clean-slate", TErrand::CleanSlate}, {"renderer", TErrand::Renderer},
        {"to-menu", TErrand::ToMenu},
        {"to-treasure", TErrand::ToTreasure},  {"to-last", TErrand::ToLastLevel},     {"treasure", TErrand::Treasure},
        {"virus", TErrand::Virus},             {"help", TErrand::Help},               {"end", TErrand::End},
        {"first-contact", TErrand::FirstContact}, {"board-joined", TErrand::BoardJoined}, {"board-named", TErrand::BoardNamed},
        {"initials", TErrand::Initials},       {"score-offered", TErrand::ScoreOffered}};
    const auto it = names.find(name);
    if (it == names.end()) return false;
    errand = it->second;
    return true;
}

std::string TPlayer::SaveKindOf(const std::string& file, const TGame1* game) const {
    if (AtTheBoard()) {  // the board's saves come one after another on a single YES: told apart by their step
        const std::string step = BoardStep();
        const bool contacting = step == "NetAddScore" || (step.starts_with("NetGetScores") && step != "NetGetScores end");
        if (file == "state.dat" && contacting) return "first-contact";
        if (file == "options.dat" && step == "enter initials") return "initials";
        if (file == "options.dat" && step == "ScreenNewScoreboard") return InGame(game) ? "board-named" : "board-joined";
        if (file == "score.dat" && gameState == GAMESTATE_SCOREBOARD) return "score-offered";
    }
    if (answered) return KindOfErrand(errand);
    if (file == "options.dat" && LastScreen() == "ScreenOptions") return "options";
    if (file == "score.dat" && (gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON)) return "game-end";
    if (file == "state.dat" && InGame(game) && game->isRenderingHelp) return "help";
    if (file == "treasures.dat") return "treasure";
    if (file == "vrs.dat") return "virus";
    return file;  // a save this player does not run errands for
}

// A clean slate is over with its last file, the score lists.
void TPlayer::Saved(const std::string& kind, const std::string& file) {
    if (kind == KindOfErrand(errand) && (errand != TErrand::CleanSlate || file == "score.dat")) done = true;
}

void TPlayer::Tap(int key) {
    InjectKeyDown(key);
    tapped.push_back(key);
}

// Scenes forget held keys, so a held key is pressed again at every frame (as a repeat).
void TPlayer::Hold(int key, bool down) {
    if (!down && held[key]) InjectKeyUp(key);
    held[key] = down;
}

void TPlayer::ReleaseAll() {
    for (auto& [key, down] : held) Hold(key, false);
}

void TPlayer::MoveTo(const TMenu& menu, int option, int back, int forward) {
    if (menu.option == option) return InjectKeyPress(vk::SPACE);
    Tap(menu.option < option ? forward : back);
}

void TPlayer::Frame(TGame1* game) {
    ++frame;
    for (int key : tapped) InjectKeyUp(key);
    tapped.clear();
    for (const auto& [key, down] : held)
        if (down) InjectKeyDown(key);
    if (gameState != lastState) {
        lastState = gameState;
        steps = 0;
        finalPressed = false;
        if (gameState == GAMESTATE_OPTIONS) {
            const int pick = Draw(0, 5);
            optionsTarget = pick < 2 ? kOptionsMusic : pick < 4 ? kOptionsFx : kOptionsTimeLimit;
            changes = Draw(1, 4);
        }
    }
    if (!script.empty()) {
        if (frame % 6 == 0) {
            script.front()();
            script.pop_front();
        }
        return;
    }
    const bool inGameState = gameState == GAMESTATE_FLOOR || gameState == GAMESTATE_MINIGAME ||
                             gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON;
    if (inGameState) {
        if (!game) {  // the game's opening: cut short
            if (frame % 4 == 0) InjectKeyPress(vk::SPACE);
            return;
        }
        if (gameState == GAMESTATE_FLOOR) return Floor(*game);
        if (gameState == GAMESTATE_MINIGAME && errand == TErrand::ToTreasure && !game->isRenderingHelp) return PlayKeys();
        ReleaseAll();
        if (gameState != GAMESTATE_MINIGAME) return Results();
        if (game->isRenderingHelp && frame % 4 == 0) InjectKeyPress(vk::SPACE);
        return;
    }
    if (gameState == GAMESTATE_NEW_SCOREBOARD) return BoardName();  // the name field takes a character a frame
    if (frame % 3) return;  // a key every third frame: the menus take one a frame at most
    switch (gameState) {
        case GAMESTATE_SPLASH: return InjectKeyPress(vk::SPACE);
        case GAMESTATE_MAIN_MENU: {
            if (errand == TErrand::ToMenu) return void(servePoint = true);
            if (errand == TErrand::FirstContact || errand == TErrand::BoardJoined) {
                if (top->menuMain->option != kMainScoreboard) return Tap(top->menuMain->option < kMainScoreboard ? vk::DOWN : vk::UP);
                // The menu may not take the press yet; Y answers the question it opens (and is nothing
                // on the menu), so the press is tried again until the board is read.
                InjectKeyPress(vk::SPACE);
                return Then([] { InjectKeyPress('Y'); });
            }
            const bool options = errand == TErrand::Options || errand == TErrand::CleanSlate || errand == TErrand::Renderer;
            const int item = options ? kMainOptions : errand == TErrand::EraseTreasures ? kMainTreasures : kMainPlay;
            return MoveTo(*top->menuMain, item, vk::UP, vk::DOWN);
        }
        case GAMESTATE_OPTIONS: return Options();
        case GAMESTATE_TREASURES: return errand == TErrand::EraseTreasures ? Answer({vk::LMENU, 'E'}) : InjectKeyPress(vk::ESCAPE);
        case GAMESTATE_HANDICAP: return steps++ == 0 ? Tap(Draw(0, 1) ? vk::UP : vk::DOWN) : InjectKeyPress(vk::SPACE);
        case GAMESTATE_SELECT_ARCADE: return SelectArcade();
        case GAMESTATE_SCOREBOARD:
            if (errand != TErrand::BoardJoined) return InjectKeyPress(vk::ESCAPE);
            if (top->menuScoreboard->option != kBoardJoinNew) return Tap(top->menuScoreboard->option < kBoardJoinNew ? vk::DOWN : vk::UP);
            return InjectKeyPress(vk::SPACE);
        default: return InjectKeyPress(vk::ESCAPE);
    }
}

void TPlayer::Options() {
    if (errand == TErrand::CleanSlate) return Answer({vk::LMENU, 'C', 'S'});
    if (errand == TErrand::Renderer) {
        if (top->menuOptions->option != kOptionsRenderer) return Tap(top->menuOptions->option < kOptionsRenderer ? vk::DOWN : vk::UP);
        return Answer({vk::SPACE});
    }
    if (top->menuOptions->option != optionsTarget && steps == 0)
        return Tap(top->menuOptions->option < optionsTarget ? vk::DOWN : vk::UP);
    if (optionsTarget == kOptionsTimeLimit && steps++ == 0) return InjectKeyPress(vk::SPACE);
    if (optionsTarget != kOptionsTimeLimit && changes-- > 0) return ++steps, Tap(Draw(0, 1) ? vk::LEFT : vk::RIGHT);
    InjectKeyPress(vk::ESCAPE);  // the options are saved as the screen is left
}

// The keys that open the errand's question, the last one pressed with the others held; then YES.
void TPlayer::Answer(std::initializer_list<int> keys) {
    if (asked) return;
    asked = true;
    for (auto key = keys.begin(); key + 1 != keys.end(); ++key) InjectKeyDown(*key);
    InjectKeyPress(*(keys.end() - 1));
    const std::vector<int> heldKeys(keys.begin(), keys.end() - 1);
    Then([heldKeys] {
        for (int key : heldKeys) InjectKeyUp(key);
    });
    Then([this] { Tap(vk::RIGHT); });
    Then([this] {
        answered = true;
        InjectKeyPress(vk::SPACE);
    });
}

// Arcade 1, or Alt+U or Alt+E and YES to the question it opens.
void TPlayer::SelectArcade() {
    if (errand == TErrand::Unlock) return Answer({vk::LMENU, 'U'});
    if (errand == TErrand::EraseScores) return Answer({vk::LMENU, 'E'});
    if (top->menuArcade->option != kSelectArcade) return Tap(top->menuArcade->option < kSelectArcade ? vk::DOWN : vk::UP);
    if (top->menuArcadeNum->option != 0) return Tap(vk::LEFT);
    InjectKeyPress(vk::SPACE);
}

// Along the row to the next cabinet and a token in; helps and the time bonus closed with fire.
void TPlayer::Floor(TGame1& game) {
    if (game.isRenderingHelp || game.newRowTransition) {
        ReleaseAll();
        if (frame % 4 == 0) InjectKeyPress(vk::SPACE);
        return;
    }
    if (game.isEnteringGame || game.hidePellox || game.emergeTimer->isOn() || game.openEyesTimer->isOn()) return ReleaseAll();
    const auto target = Target(game);
    if (!target) return ReleaseAll();
    if (game.selected == target && std::abs(game.playerX - target->x) < 30) {
        ReleaseAll();
        if (frame % 15 == 0) InjectKeyPress(vk::SPACE);
        return;
    }
    Hold(vk::LEFT, target->x < game.playerX);
    Hold(vk::RIGHT, target->x >= game.playerX);
}

// The results one phase a press, then NO to the online board until the game's end is saved, or YES
// on an errand to the board: its name typed when there is none, and the initials entered.
void TPlayer::Results() {
    const std::string step = OffersScore() ? BoardStep() : "";
    if (step == "ScreenNewScoreboard") return BoardName();
    if (step == "enter initials") return EnterInitials();
    if (!Traced("RenderFinalResults")) {
        if (frame % 2 == 0) InjectKeyPress(vk::SPACE);
        return;
    }
    if (!finalPressed) {
        finalPressed = true;
        return InjectKeyPress(vk::SPACE);
    }
    if (frame % 3 == 0) InjectKeyPress(OffersScore() ? 'Y' : 'N');
}

bool TPlayer::OffersScore() const {
    return errand == TErrand::BoardNamed || errand == TErrand::Initials || errand == TErrand::ScoreOffered;
}

bool TPlayer::AtTheBoard() const { return OffersScore() || errand == TErrand::FirstContact || errand == TErrand::BoardJoined; }

// A name of letters, digits and the marks a board's name may hold, some letters typed in lower case;
// whatever the field holds that the name does not begin with is rubbed out first.
void TPlayer::BoardName() {
    static const std::string marks = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-'., ";
    if (boardName.empty()) {
        boardName = std::string(1, char('A' + Draw(0, 25)));
        for (int n = Draw(2, 10); n > 0; --n) boardName += marks[size_t(Draw(0, int(marks.size()) - 1))];
        boardName += char('0' + Draw(0, 9));  // a name ends in no blank: the field trims it
    }
    const std::string& typed = top->newScoreboard;
    if (typed == boardName) return InjectKeyPress(vk::RETURN);
    if (!boardName.starts_with(typed)) return InjectChar(8);
    const char next = boardName[typed.size()];
    InjectChar(next >= 'A' && next <= 'Z' && Draw(0, 1) ? next - 'A' + 'a' : next);
}

// Letters stepped up or down at each place, or the stored ones kept: one key each time the picker
// takes one.
void TPlayer::EnterInitials() {
    if (frame % 9) return;  // the picker takes a key each 120 ms
    if (!initialsDrawn) {
        initialsDrawn = true;
        int moved = 0;  // new initials differ from the stored ones in one place at least
        for (int place = 0; place < 3; ++place) {
            const int key = Draw(0, 1) ? vk::UP : vk::DOWN;
            const int n = errand != TErrand::Initials ? 0 : Draw(place == 2 && moved == 0 ? 1 : 0, 2);
            initialsKeys.insert(initialsKeys.end(), size_t(n), key);
            initialsKeys.push_back(vk::SPACE);
            moved += n;
        }
    }
    if (initialsKeys.empty()) return InjectKeyPress(vk::SPACE);
    const int key = initialsKeys.front();
    initialsKeys.pop_front();
    if (key == vk::SPACE) return InjectKeyPress(key);
    Tap(key);
}

// Directions held and let go at random, fire now and then: the hero gets about the level.
void TPlayer::PlayKeys() {
    if (frame % 20 == 0) {
        ReleaseAll();
        Hold(std::vector<int>{vk::LEFT, vk::RIGHT, vk::UP, vk::DOWN}[size_t(Draw(0, 3))], true);
    }
    if (frame % 10 == 0) InjectKeyPress(vk::SPACE);
}

// Touched as though the hero reached it: the game's own treasure scenes run.
void TPlayer::TakeTreasure(TGame1& game) {
    const auto carrier = TreasureCarrier(*game.minigame->currentLevel);
    if (asked || !carrier) return;
    asked = true;
    auto touch = std::make_shared<TEffectList>();
    touch->AddLast(ParseEffect("TREASURE"));
    carrier->HandleEffects(touch);
}

void TPlayer::AtGameFrame(TGame1& game) {
    if (gameState != GAMESTATE_MINIGAME || !game.minigame || game.isRenderingHelp) return;
    TMiniGame& runner = *game.minigame;
    if (!runner.currentLevel || runner.isWon || runner.doLoseGame) return;
    const bool virusCabinet = game.selected && game.selected->hasVirus;
    const bool lastLevel = virusCabinet && runner.currentLevelIndex == runner.numLevels - 1;
    TLevel& level = *runner.currentLevel;
    switch (errand) {
        case TErrand::ToTreasure:  // a level's treasure comes with one of its later actors: it is waited for
            if (TreasureCarrier(level) || lastLevel) return void(servePoint = true);
            if (level.hasTreasure && ++treasureWait < kTreasureWaits) return;
            break;
        case TErrand::ToLastLevel:
            if (lastLevel) return void(servePoint = true);
            break;
        case TErrand::Treasure: return TakeTreasure(game);
        case TErrand::End:
        case TErrand::BoardNamed:
        case TErrand::Initials:
        case TErrand::ScoreOffered: return void(runner.doLoseGame = 1);
        case TErrand::Virus:
        case TErrand::Help: break;
        default: return;
    }
    if (!virusCabinet) return void(runner.isWon = 1);  // the cabinets before the virus's are won at once
    // Each level's goal reached once, the way the level itself ends it.
    if (&runner == advancedRunner && runner.currentLevelIndex == advancedLevel) return;
    advancedRunner = &runner;
    advancedLevel = runner.currentLevelIndex;
    runner.doAdvanceLevel = 1;
}

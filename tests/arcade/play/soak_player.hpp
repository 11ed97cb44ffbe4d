#pragma once
// The soak's player: seeded random input through the front end's own screen loop, leaning toward
// getting somewhere. From the main menu it runs errands in turn (the instructions, a board joined
// and its web page, a game that finds a treasure and offers its score, the treasures, the options,
// a game won), then picks at random; on each screen it picks an aim, weighted toward what it has
// visited least or toward what its errand wants, steers the cursor there with taps and fires; now
// and then it presses any key instead. Minigames are played with random keys for a while, then settled as
// won or lost unless they ended themselves; a treasure in sight is taken now and then.
#include <deque>
#include <random>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "core/countdown_clock.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "platform/clock.hpp"
#include "whole_play_fixture.hpp"

class TSoakPlayer : public WholePlayTest {
protected:
    // Main menu items, and the arcade selection's aims beyond its rows.
    static constexpr int kMenuPlay = 0, kMenuTreasures = 1, kMenuScoreboard = 2, kMenuInstructions = 3,
                         kMenuOptions = 4, kMenuWebSite = 5, kMenuQuit = 6;
    static constexpr int kAimMystery = 3, kAim1Dollar = 4;  // after arcades 0..2

    // What the run has reached, by name, and how often.
    void Reach(const std::string& what) { ++reached[what]; }
    bool Reached(const std::string& what) const { return reached.count(what) > 0; }

    // The errands, run in this order from the main menu before it picks at random: the cheap screens
    // first, then a game that finds a treasure and, that done, is lost and offers its score, the
    // treasures screen showing the find, the options, and a game won. Each is done once all its
    // marks are reached.
    struct TErrand {
        int item;
        std::vector<std::string> marks;
    };
    inline static const std::vector<TErrand> kErrands = {
        {kMenuInstructions, {"instructions"}},
        {kMenuScoreboard, {"scoreboard: a board joined", "scoreboard: its web page"}},
        {kMenuPlay, {"a treasure won", "game over", "scoreboard: a score submitted"}},
        {kMenuTreasures, {"treasures: with one found"}},
        {kMenuOptions, {"options: a setting changed", "time limit"}},
        {kMenuPlay, {"victory"}},
    };
    // The first errand not done; none once all are.
    const TErrand* Errand() const {
        for (const TErrand& errand : kErrands)
            if (!std::ranges::all_of(errand.marks, [this](const std::string& m) { return Reached(m); }))
                return &errand;
        return nullptr;
    }
    // A mark of the errand being run: what the screens on its way lean toward.
    bool Wants(const std::string& mark) const {
        const TErrand* errand = Errand();
        return errand && !Reached(mark) && std::ranges::find(errand->marks, mark) != errand->marks.end();
    }

    void SetUp() override {
        WholePlayTest::SetUp();
        directed->onGameFrame = [this](TGame1* g) {
            game = g;
            AtGameFrame();
        };
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    int Among(std::initializer_list<int> keys) { return *(keys.begin() + Uniform(0, int(keys.size()) - 1)); }
    // One of the aims: the least visited (any among equals) most of the time, else any.
    int Aim(const std::vector<int>& aims, std::map<int, int>& visits) {
        std::vector<int> pool = aims;
        if (Chance(0.75)) {
            int least = visits[aims[0]];
            for (int a : aims) least = std::min(least, visits[a]);
            std::erase_if(pool, [&](int a) { return visits[a] > least; });
        }
        const int aim = pool[size_t(Uniform(0, int(pool.size()) - 1))];
        ++visits[aim];
        return aim;
    }

    void ReleaseAll() {
        for (auto& [key, down] : held)
            if (down) Hold(key, false);
    }
    // Menus read the directions as held: a tap holds one through a frame.
    void Tap(int key) {
        InjectKeyDown(key);
        tapped.push_back(key);
    }
    void LiftTaps() {
        for (int key : tapped) InjectKeyUp(key);
        tapped.clear();
    }
    // Steps pressed on later frames, one every few frames, before the screen's own policy: answers to
    // the questions a key opens, which read no key pressed with the one that opened them.
    void Then(std::function<void()> step) { script.push_back(std::move(step)); }
    void Answer(bool yes) {
        if (yes) Then([this] { Tap(vk::RIGHT); });
        Then([this] { InjectKeyPress(vk::SPACE); });
    }

    // Any key a player might press on a screen of menus: the directions, fire, Enter, Escape, N and
    // letters (typed as characters, for the name fields), never Y, which answers every question.
    void MenuKey() {
        const int roll = Uniform(0, 99);
        if (roll < 40) Tap(Among({vk::UP, vk::DOWN, vk::LEFT, vk::RIGHT}));
        else if (roll < 70) InjectKeyPress(vk::SPACE);
        else if (roll < 80) InjectKeyPress(vk::RETURN);
        else if (roll < 88) InjectKeyPress(vk::ESCAPE);
        else if (roll < 92) InjectKeyPress('N');
        else InjectChar(Among({'A', 'Q', 'Z', '7', ' ', '-', '.', 8}));
    }
    // Directions held and let go at random, fire pressed, now and then a pause or Escape with its
    // question answered, never YES on an errand.
    void PlayKey() {
        if (Chance(0.08)) {
            const int key = Among({vk::LEFT, vk::RIGHT, vk::UP, vk::DOWN});
            Hold(key, !held[key]);
        }
        for (auto& [key, down] : held)
            if (down) InjectKeyDown(key);
        if (Chance(0.12)) InjectKeyPress(vk::SPACE);
        if (Chance(0.002)) InjectKeyPress('P');
        if (Chance(0.0005)) {
            InjectKeyPress(vk::ESCAPE);
            Answer(!Errand() && Chance(0.5));
        }
    }
    // A tap toward the aim every 9 frames (menus move once per 130 ms): true once there.
    bool Steer(const TMenu& menu, int aim, int back, int forward) {
        if (menu.option == aim) return true;
        if (frame % 9 == 0) Tap(menu.option < aim ? forward : back);
        return false;
    }
    void FireEvery(int frames) { Every(frames, vk::SPACE); }

    // One frame of the player on the screen that shows; arrival is its first frame. A screen's aim is
    // chosen on the first frame its policy runs, which a script or a stray key may put off.
    void Act(bool arrival) {
        if (arrival && gameState == GAMESTATE_MINIGAME) lastLevel = -1;  // a new runner: it may lie where the last one did
        aimDue = aimDue || arrival;
        if (!script.empty()) {
            if (frame % 6 == 0) {
                script.front()();
                script.pop_front();
            }
            return;
        }
        const bool playing = gameState == GAMESTATE_FLOOR || gameState == GAMESTATE_MINIGAME;
        if (!playing && frame % 10 == 0 && Chance(0.04)) return MenuKey();  // play has keys of its own
        arrival = std::exchange(aimDue, false);
        switch (gameState) {
            case GAMESTATE_SPLASH: return Splash();
            case GAMESTATE_MAIN_MENU: return MainMenu(arrival);
            case GAMESTATE_SELECT_ARCADE: return SelectArcade(arrival);
            case GAMESTATE_SELECT_1DOLLAR: return Select1Dollar();
            case GAMESTATE_OPTIONS: return Options(arrival);
            case GAMESTATE_HANDICAP: return TimeLimit(arrival);
            case GAMESTATE_SCOREBOARD: return Scoreboard(arrival);
            case GAMESTATE_NEW_SCOREBOARD: return BoardName(arrival);
            case GAMESTATE_FLOOR:
                if (!game) return;
                return Chance(0.97) ? Floor() : PlayKey();
            case GAMESTATE_MINIGAME:
                if (game) Minigame();
                return;
            case GAMESTATE_GAME_LOST:
            case GAMESTATE_GAME_WON: return Results();
            default: return Browse(arrival);  // the instructions and treasures
        }
    }

    // A coin and start, mostly; now and then the quit question, answered YES or NO.
    void Splash() {
        if (frame % 20) return;
        if (Chance(0.02)) {
            InjectKeyPress(vk::ESCAPE);
            return Answer(Chance(0.5));
        }
        InjectKeyPress(vk::SPACE);
    }
    void MainMenu(bool arrival) {
        if (arrival) {
            const std::vector<int> items = {kMenuPlay,         kMenuPlay,   kMenuTreasures, kMenuScoreboard,
                                            kMenuInstructions, kMenuOptions};
            menuAim = Errand() ? Errand()->item : Aim(items, menuVisits);
            if (Chance(0.03)) menuAim = Among({kMenuWebSite, kMenuQuit});
        }
        if (!Steer(*top->menuMain, menuAim, vk::UP, vk::DOWN) || frame % 20) return;
        InjectKeyPress(vk::SPACE);
        aimDue = menuAim == kMenuWebSite || menuAim == kMenuQuit;  // the menu stays: another aim then
        if (menuAim == kMenuQuit) Answer(Chance(0.7));
        // The question to go online, asked once a run of a named board.
        if (menuAim == kMenuScoreboard && !profile->scoreboardID.empty() && onlineConsent != 1) Answer(true);
    }
    // An arcade, the mystery mix or the 1-dollar dash; a locked one unlocked with Alt+U first.
    // A treasure or a game to be won is looked for in the 1-dollar dash: the shortest game, and the
    // one that plays three levels of each of its minigames from the start.
    void SelectArcade(bool arrival) {
        if (arrival) arcadeAim = Chance(0.04) ? -1 : Aim({0, 1, 2, kAimMystery, kAim1Dollar}, arcadeVisits);
        if (arrival && (Wants("a treasure won") || Wants("victory"))) arcadeAim = kAim1Dollar;
        const int row = arcadeAim < 0 ? kSelectBack
                        : arcadeAim < kArcadeCount ? kSelectArcade
                        : arcadeAim == kAimMystery ? kSelectMystery
                                                   : kSelect1Dollar;
        if (!Steer(*top->menuArcade, row, vk::UP, vk::DOWN)) return;
        if (row == kSelectArcade && !Steer(*top->menuArcadeNum, arcadeAim, vk::LEFT, vk::RIGHT)) return;
        if (frame % 20) return;
        if (top->currentArcadeLocked) {
            InjectKeyDown(vk::LMENU);
            InjectKeyPress('U');
            Then([] { InjectKeyUp(vk::LMENU); });
            return Answer(true);
        }
        InjectKeyPress(vk::SPACE);
    }
    // Four picks about the grid, then down to the tools and along to PLAY; now and then one taken back.
    // A treasure hunter picks four games apart whose treasures it lacks.
    void Select1Dollar() {
        if (frame % 9) return;
        const std::vector<std::string>& picks = top->selectedArcade->minigames;
        if (picks.size() < size_t(k1DollarPicks)) {
            if (top->menu1Dollar->option == 1) return Tap(vk::UP);
            const size_t cell = size_t(top->grid1Dollar->option);
            const std::string id = cell < top->allGames.size() ? top->allGames[cell] : "";
            const bool unwanted =
                Wants("a treasure won") && !id.empty() && (std::ranges::count(picks, id) || profile->HasTreasure(id));
            if (unwanted || Chance(0.6)) return Tap(Among({vk::UP, vk::DOWN, vk::LEFT, vk::RIGHT}));
            return InjectKeyPress(Chance(0.9) ? vk::SPACE : vk::BACK);
        }
        if (top->menu1Dollar->option == 0) return Tap(vk::DOWN);
        if (top->menu1DollarTools->option < 2) return Tap(vk::RIGHT);
        if (frame % 18 == 0) InjectKeyPress(vk::SPACE);
    }
    // A setting to change: a volume moved a few steps, the time limit, rarely the view or the
    // renderer; then back to the menu.
    void Options(bool arrival) {
        constexpr int kBack = 0, kTimeLimit = 1, kMusic = 2, kFx = 3, kView = 4, kRenderer = 5;
        if (arrival) {
            optionAim = Aim({kTimeLimit, kMusic, kFx, kBack}, optionVisits);
            if (Chance(0.06)) optionAim = Among({kView, kRenderer});
            slides = Uniform(1, 4);
            slideKey = Among({vk::LEFT, vk::RIGHT});
        }
        if (!Steer(*top->menuOptions, optionAim, vk::UP, vk::DOWN)) return;
        if (optionAim == kMusic || optionAim == kFx) {
            if (frame % 9) return;
            Tap(slideKey);
            if (--slides <= 0) optionAim = kBack;
            return;
        }
        if (frame % 20) return;
        if (optionAim == kBack && Chance(0.3)) return InjectKeyPress(vk::ESCAPE);
        InjectKeyPress(vk::SPACE);
        if (optionAim == kView || optionAim == kRenderer) {
            Then([] { InjectKeyPress(vk::SPACE); });  // past the widescreen warning, when it shows
            Answer(Chance(0.5));
            optionAim = kBack;
        }
    }
    // A line or two up or down, then chosen; or left with Escape.
    void TimeLimit(bool arrival) {
        if (arrival) slides = Uniform(0, 3), slideKey = Among({vk::UP, vk::DOWN});
        if (frame % 12) return;
        if (slides-- > 0) return Tap(slideKey);
        InjectKeyPress(Chance(0.8) ? vk::SPACE : vk::ESCAPE);
    }
    // The board looked at a while, then its stats page, a new board or back to the menu; a board
    // to join or a web page to see first when the errand is theirs.
    void Scoreboard(bool arrival) {
        if (arrival) {
            dwell = Uniform(20, 90);
            boardAim = Aim({0, 1, 2}, boardVisits);
            if (Wants("scoreboard: a board joined")) boardAim = 1;
            else if (Wants("scoreboard: its web page")) boardAim = 2;
        }
        if (dwell-- > 0 || !Steer(*top->menuScoreboard, boardAim, vk::UP, vk::DOWN) || frame % 20) return;
        InjectKeyPress(vk::SPACE);
        if (boardAim == 2) boardAim = 0, dwell = Uniform(10, 40);
    }
    // A short name from few letters, so boards are joined again, then Enter; now and then Escape.
    void BoardName(bool arrival) {
        if (arrival) typing = Uniform(1, 3);
        if (frame % 8) return;
        if (typing-- > 0) return InjectChar(Chance(0.9) ? Among({'A', 'B'}) : 8);
        InjectKeyPress(Chance(0.9) ? vk::RETURN : vk::ESCAPE);
    }
    // The instructions and the treasures: a look about, then back by fire on BACK or Escape.
    void Browse(bool arrival) {
        if (arrival) dwell = Uniform(20, 120);
        if (frame % 9) return;
        if (dwell > 0) {
            dwell -= 9;
            if (Chance(0.7)) Tap(Among({vk::UP, vk::DOWN, vk::LEFT, vk::RIGHT}));
            return;
        }
        if (gameState == GAMESTATE_INSTRUCTIONS && !Steer(*top->menuInstructions, 0, vk::UP, vk::DOWN)) return;
        if (frame % 18 == 0) InjectKeyPress(Chance(0.7) ? vk::SPACE : vk::ESCAPE);
    }

    // A minigame is played with random keys for a while, mostly short, then settled as won or lost
    // unless it ended itself before; a level whose treasure is to come or in sight is given some
    // more time, most of all while no treasure was ever taken. A treasure wanted that a later level
    // holds is played on to: the level is completed instead of the whole game. While a game is to be
    // won or a treasure found, none is lost; a game to be lost once the treasure is found is lost.
    void Minigame() override {
        auto& runner = *game->minigame;
        if (game->isRenderingHelp) return Every(4, vk::SPACE);
        if (!runner.currentLevel) return;
        if (runner.currentLevelIndex != lastLevel) {
            lastLevel = runner.currentLevelIndex;
            settleAt = SysTimeMs() + (Chance(0.7) ? Uniform(300, 1500) : Uniform(1500, 10000));
            treasureWait = Uniform(2000, 8000);
            takeTreasure = Wants("a treasure won") || Chance(treasuresTaken ? 0.6 : 0.95);
            minigamesSeen.insert(runner.minigameID);
        }
        PlayKey();
        // A result set while a scene of the level still plays waits for it: a second one on top
        // (won and lost at once) is no course a real play takes.
        if (SysTimeMs() < settleAt || runner.isWon || runner.doLoseGame || runner.doAdvanceLevel) return;
        if (takeTreasure && treasureWait > 0 && (runner.currentLevel->hasTreasure || TreasureCarrier())) {
            settleAt += 500, treasureWait -= 500;
            return;
        }
        const bool keepOn = Wants("victory") || Wants("a treasure won");
        if (!keepOn && (Wants("game over") || Chance(0.15))) runner.doLoseGame = 1;
        else if (takeTreasure && runner.hasTreasure) runner.doAdvanceLevel = 1;
        else runner.isWon = 1;
    }
    // The actor that carries the level's treasure, while it is in the level.
    std::shared_ptr<TActor> TreasureCarrier() const {
        std::shared_ptr<TActor> carrier;
        game->minigame->currentLevel->lActorClasses.ForEach([&](const std::shared_ptr<tActorClass>& c) {
            c->lActors.ForEach([&](const std::shared_ptr<TActor>& a) {
                if (a->sprite && a->sprite->isTreasure == 1) carrier = a;
            });
        });
        return carrier;
    }
    // At the top of a game's frame, outside its update: a treasure in the level is taken as though
    // the hero reached it, which runs the game's own treasure scenes.
    void AtGameFrame() {
        if (gameState != GAMESTATE_MINIGAME || !game || !game->minigame || !takeTreasure) return;
        if (!game->minigame->currentLevel || game->minigame->isWon || game->isRenderingHelp) return;
        const std::shared_ptr<TActor> carrier = TreasureCarrier();
        if (!carrier || !Chance(0.05)) return;
        takeTreasure = false;
        ++treasuresTaken;
        auto touch = std::make_shared<TEffectList>();
        touch->AddLast(ParseEffect("TREASURE"));
        carrier->HandleEffects(touch);
    }
    // The board is joined after one game in three, and after nearly every game while no score was
    // offered yet: Y, a board's name when there is none yet, then fire through the initials.
    void Results() override {
        ReleaseAll();
        if (Traced("RenderFinalResults") && !finalPressed) {
            joinBoard = !finishing && (Wants("scoreboard: a score submitted") || Chance(scoresOffered ? 0.34 : 0.9));
            scoresOffered += joinBoard;
            answered = 0;
            nameToType = 0;
        }
        WholePlayTest::Results();
    }
    void AnswerBoard() override {
        if (!joinBoard) return InjectKeyPress('N');
        const int n = answered++;
        if (n == 0) {
            nameToType = profile->scoreboardID.empty() ? 2 : 0;
            return InjectKeyPress('Y');
        }
        if (nameToType > 0) return --nameToType, InjectChar(Among({'A', 'B'}));
        if (n <= 3 && profile->scoreboardID.empty()) return InjectKeyPress(vk::RETURN);
        InjectKeyPress(vk::SPACE);
    }

    std::mt19937 rng;
    bool finishing = false, joinBoard = false, takeTreasure = false, aimDue = false;
    int treasuresTaken = 0, scoresOffered = 0;
    int settleAt = 0, treasureWait = 0, answered = 0, nameToType = 0, lastLevel = -1;
    int menuAim = 0, arcadeAim = 0, optionAim = 0, boardAim = 0, slides = 0, slideKey = 0, dwell = 0, typing = 0;
    std::map<int, int> menuVisits, arcadeVisits, optionVisits, boardVisits;
    std::map<std::string, int> reached;
    std::deque<std::function<void()>> script;
    std::vector<int> tapped;
    std::set<std::string> minigamesSeen;
};

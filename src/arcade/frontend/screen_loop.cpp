// The front end's screen loop, the game it starts, and what every front-end screen shares: going
// back with ESC and the F12 screenshot.
#include <string>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/screen_table.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/sound_fx.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/game_input.hpp"
#include "foundation/screenshot.hpp"
#include "foundation/trace.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"

int gameState = GAMESTATE_SPLASH;

int TTop::MainLoop() {
    for (;;) {
        HandleLostFocus(nullptr);
        Bench("TOP.mainloop");
        // A state without a screen would spin here with no frame, no pacing and no way out.
        const TScreenPass* screen = ScreenForState(gameState);
        if (!screen) FatalError("No screen for game state " + std::to_string(gameState));
        if ((this->*screen->run)() == 0 && screen->canQuit) return 0;
        Bench("TOP.mainloop");
    }
}

int TTop::LoopPlayGame() {
    // Only the arcade selection starts a game, and it chooses the arcade first.
    if (!selectedArcade) FatalError("A game was started without an arcade chosen");
    gameState = GAMESTATE_FLOOR;
    auto game = std::make_shared<TGame1>();
    game->playMode = selectedPlayMode;
    game->InitArcade(selectedArcade);
    game->MainLoop();
    PauseAmbientSound();
    game->Cleanup();
    numGamesPlayed += 1;
    return 1;
}

int TTop::ScreenshotStart() { return 0; }

// The frame was presented already; the render target still holds it.
int TTop::ScreenshotEnd() {
    if (InputKeyHits(vk::F12) <= 0) return 0;
    SaveScreenshot(ImgGrabPixmap(0, 0, 800, 600), "menu");
    return 0;
}

int EscapeToScreen(int state) {
    if (InputKeyHits(vk::ESCAPE) <= 0) return 0;
    PlayMenuHitSound();
    gameState = state;
    FlushAllInput();
    ConsumeFireHit();
    InputClearKeys();
    return 1;
}

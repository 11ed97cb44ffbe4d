/*
 * Loads the fonts, pictures, sounds and looping channels that several scenes share into globals,
 * and builds ten bitmap fonts and a grey noise picture from loaded strips. LoadSharedMedia works
 * in numbered steps whose order matters: ImgSetAutoCenter is a mode switched on and off between
 * groups, so where a picture is loaded decides its handle, and a few handles are then set by hand
 * after loading. The bitmap fonts need the two font strips of step 5 before
 * CreateBitmapFontsAndStatic runs, and the white-noise channel needs its sound loaded first. Code
 * drawing or playing these globals must run after LoadSharedMedia.
 */
#include "core/shared_media.hpp"

#include <cmath>

#include "core/loader.hpp"
#include "platform/display.hpp"
#include "platform/random.hpp"

// The first five TrueType sizes, loaded in step 1; the rest are declared further down and load in
// step 13.
std::shared_ptr<TFont> fontBauhs46Bold;
std::shared_ptr<TFont> fontBauhs16;
std::shared_ptr<TFont> fontBauhs24;
std::shared_ptr<TFont> fontTahoma20;
std::shared_ptr<TFont> fontBauhs26;
// Monitor, common and minigame pictures of steps 2 and 3, loaded while auto-centring is on, so
// each handle is the picture's centre unless set again afterwards.
TImagePtr imgMonitorMonitorQuad;
TImagePtr imgMonitorBezelInner;
TImagePtr imgMonitorBezelMid;
TImagePtr imgMonitorBezelOuter;
TImagePtr imgMonitorScanline;
TImagePtr imgMonitorMonitorGlowQuad;
TImagePtr imgCommonPixel;
TImagePtr imgCommonSelectArrow;
TImagePtr imgCommonLifeMarker;
TImagePtr imgCommonVrsScreen;
TImagePtr imgMinigameTrophy;
TImagePtr imgMinigameCage;
TImagePtr imgMinigameChickPoint;
TImagePtr imgMinigameFlare;
TImagePtr animMinigamePelloxTransition;
TImagePtr animMinigameExplosion8;
TImagePtr animMinigameExplosion12;
TImagePtr animMinigameExplosion16;
// Cabinet parts of step 4, still loaded with auto-centring on.
TImagePtr imgCabinetBackboard;
TImagePtr imgCabinetCoinbox;
TImagePtr imgCabinetCabinetClean;
TImagePtr imgCabinetMonitorBezel;
TImagePtr imgCabinetOuterBezel;
TImagePtr imgCabinetScreenSmooth;
TImagePtr imgCabinetMarqueeGlow;
TImagePtr imgCabinetCompleted;
TImagePtr imgCabinetCompletedB;
TImagePtr imgCabinetMonitorGlare;
TImagePtr animCabinetControls;
// The two font strips that the bitmap fonts are cut from; CreateBitmapFontsAndStatic reads them,
// so they must be loaded before it runs.
TImagePtr animFontsArcade;
TImagePtr animFontsBonus;
// Loaded in step 7 after auto-centring is switched off, so these two keep the handle they load
// with.
TImagePtr imgMinigameCounterPoint;
TImagePtr imgMonitorDecoration;
// Sounds of step 8; the crowd sounds come through LoadIncSound1, the others through LoadSound1.
TSoundPtr sndArcadeZilch;
TSoundPtr sndCrowdOoh;
TSoundPtr sndCrowdClappingShort;
TSoundPtr sndCrowdCheer;
TSoundPtr sndCrowdOh;
TSoundPtr sndCrowdClapping;
TSoundPtr sndCrowdMumble;
TSoundPtr sndMinigameDerez;
TSoundPtr sndMinigameTreasure;
TSoundPtr sndMinigameComplete;
TSoundPtr sndMinigameLevelComplete;
TSoundPtr sndMinigamePerfect;
TSoundPtr sndMinigamePerfectDouble;
TSoundPtr sndMinigamePerfectTriple;
TSoundPtr sndMinigameVrsExplode;
TSoundPtr sndMinigameExplode;
TSoundPtr sndMinigameBonus;
TSoundPtr sndMinigameCounter;
TSoundPtr sndMinigameEpilogue;
TSoundPtr sndMinigamePreexplode;
TSoundPtr sndMinigameWhiteNoise;
TSoundPtr sndMinigameLose;
TSoundPtr sndMinigameBonusSet;
TSoundPtr sndMinigameBonusSetLast;
TSoundPtr sndMinigameLevelUp;
TSoundPtr sndArcadeEmerge;
TSoundPtr sndMinigameTextClutter;
TSoundPtr sndMinigameLostMultiplier;
TSoundPtr sndMinigameGameComplete;
// Channels rather than sounds, each set from LoadSoundLoop1; whiteNoiseChannel further down is
// made by SndAllocChannel instead.
TChannelPtr bossRumbleChannel;
TChannelPtr typewriterChannel;
TSoundPtr sndCommonHelp;
TSoundPtr sndCommonLastlife;
TSoundPtr sndCommonClick;
TSoundPtr sndMenuMenumove;
TSoundPtr sndMenuMenuhit;
// Voice lines picked by index: each array's size equals the number of files loaded into it in step
// 9, so adding a line also means enlarging its array.
std::array<TSoundPtr, 2> sndChickToken;
std::array<TSoundPtr, 5> sndChickPoint;
std::array<TSoundPtr, 2> sndVirusDeath;
std::array<TSoundPtr, 3> sndVirusTaunt;
TSoundPtr sndVrsHa1;
// Arcade floor pictures of step 10, loaded with auto-centring off; some then get their handle
// moved by HangFromTopMiddle.
TImagePtr imgArcadeShim;
TImagePtr imgArcadeFloor3;
TImagePtr imgArcadeClutter;
TImagePtr imgArcadeWall;
TImagePtr imgArcadeCrowd;
TImagePtr imgArcadeBkgBottom;
TImagePtr animArcadeDoor;
TImagePtr imgArcadeSignDareviZuvuzo;
TImagePtr imgArcadeSignRow2;
TImagePtr imgArcadeBossSpotlight;
TImagePtr imgArcadeBossBkgShade;
// Menu, intro and floor HUD pictures of step 11, loaded with auto-centring back on.
TImagePtr animMenuGoodbye;
TImagePtr animMenuMarqueeOther;
TImagePtr animMenuMainMenu;
TImagePtr animMenuFire;
TImagePtr imgCommonAwardQuestion;
TImagePtr animCommonCabinetDiagram;
TImagePtr imgIntroGribble;
TImagePtr imgIntroVontaroLogo;
TImagePtr imgIntroVontaroLogoB;
TImagePtr imgIntroLogo;
TImagePtr imgIntroLogoClean;
TImagePtr imgIntroScanlineSplash;
TImagePtr imgIntroBall;
TImagePtr animIntroPelloxIntro;
TImagePtr imgArcadeBossSpotlightFloor;
TImagePtr imgArcadeBossSignLeft;
TImagePtr imgArcadeBossSignRight;
TImagePtr imgArcadeCabinetBkg;
TImagePtr imgArcadeTokenSmall;
TImagePtr imgArcadeTokenSelectArrow;
TImagePtr imgArcadeVrs;
TImagePtr imgArcadeDollar;
TImagePtr imgArcadeHalo;
TImagePtr imgArcadeGlow;
TImagePtr imgArcadeHudPixel;
TImagePtr imgArcadeRowFrame;
TImagePtr imgArcadeConnector;
TImagePtr imgArcadeChickHand;
TImagePtr imgArcadeCheckeredFlag;
TImagePtr animArcadeEsc;
TImagePtr animArcadeBossBorder;
TImagePtr animArcadeToken;
TImagePtr animArcadePellox;
TImagePtr animArcadeTransitionArrow;
TImagePtr animArcadeTokenArrow;
TImagePtr animArcadeTokenArrowSm;
TImagePtr animArcadeVrsArrow;
TImagePtr animArcadeNpc;
TImagePtr animArcadeChick;
TImagePtr animArcadeStatic;
// Set from the same common/click file as sndCommonClick, loaded a second time through
// LoadSoundLoop1.
TChannelPtr scoreCountChannel;
TSoundPtr sndArcadeTokenReserve;
TSoundPtr sndArcadeInsertCoin;
TSoundPtr sndArcadeTokensReturn;
TSoundPtr sndArcadeBillFeed;
TSoundPtr sndArcadeVrsMove;
TSoundPtr sndArcadeKnuckles;
TSoundPtr sndArcadeEnterWarp;
TSoundPtr sndMenuDescending;
TSoundPtr sndMenuStart;
TSoundPtr sndArcadeFinishLine;
TChannelPtr ambientChannel;
TSoundPtr sndMenuGribbleBounce;
TSoundPtr sndMenuHitvrs;
std::array<TSoundPtr, 6> sndCabinetInsert;
// Late TrueType sizes; each name ending in B loads the same face, size and last argument as its
// twin without the B (16B as 16, 44B as 44, and so on).
std::shared_ptr<TFont> fontBauhs12;
std::shared_ptr<TFont> fontBauhs36;
std::shared_ptr<TFont> fontBauhs20;
std::shared_ptr<TFont> fontBauhs16B;
std::shared_ptr<TFont> fontBauhs42;
std::shared_ptr<TFont> fontBauhs34;
std::shared_ptr<TFont> fontBauhs42Bold;
std::shared_ptr<TFont> fontBauhs56;
std::shared_ptr<TFont> fontBauhs20B;
std::shared_ptr<TFont> fontBauhs160Bold;
std::shared_ptr<TFont> fontBauhs48;
std::shared_ptr<TFont> fontBauhs56B;
std::shared_ptr<TFont> fontBauhs18;
std::shared_ptr<TFont> fontBauhs18B;
std::shared_ptr<TFont> fontBauhs44;
std::shared_ptr<TFont> fontBauhs44B;
std::shared_ptr<TFont> fontBauhs28;
std::shared_ptr<TFont> fontBauhs21;
std::shared_ptr<TFont> fontBauhs48B;
std::shared_ptr<TFont> fontBauhs32;
TChannelPtr whiteNoiseChannel;
// Built rather than loaded: CreateBitmapFontsAndStatic makes each from animFontsArcade, except
// fontBonusDigits, which comes from animFontsBonus.
std::shared_ptr<TBmpFont> fontArcade1x, fontArcade2x, fontArcade3x, fontArcade3xB, fontArcade4x, fontArcade2xB,
    fontArcade3xC, fontArcade4xB, fontBonusDigits, fontArcade4xWide;
// The noise picture, created empty and filled in code with ten random frames.
TImagePtr imgStatic;

namespace {

// Moves the handle to the middle of the top edge by float halving, so odd widths keep the half: a
// picture 121 wide hangs from (60.5, 0). It reads the loaded width, so it must follow the load.
void HangFromTopMiddle(const TImagePtr& image) { ImgSetHandle(image, float(ImgWidth(image)) / 2, 0); }

// The ten bitmap fonts over the two font strips, and the grey noise of a switched-off screen. A glyph
// and its shadow fill the whole cell, so the big fonts of the scene texts add one glyph pixel between
// letters; at 1x and 2x the shadow alone keeps them apart.
void CreateBitmapFontsAndStatic() {
    // The second argument is the scale the name gives: 1 for 1x, 2 for 2x, 3 for 3x, 4 for 4x, and
    // 3 for the bonus digits.
    fontArcade1x = CreateBmpFont(animFontsArcade, 1, 0);
    fontArcade2x = CreateBmpFont(animFontsArcade, 2, 0);
    fontArcade3x = CreateBmpFont(animFontsArcade, 3, 3);
    fontArcade3xB = CreateBmpFont(animFontsArcade, 3, 3);
    fontArcade4x = CreateBmpFont(animFontsArcade, 4, 4);
    fontArcade2xB = CreateBmpFont(animFontsArcade, 2, 0);
    fontArcade3xC = CreateBmpFont(animFontsArcade, 3, 3);
    fontArcade4xB = CreateBmpFont(animFontsArcade, 4, 4);
    fontBonusDigits = CreateBmpFont(animFontsBonus, 3, 4);
    // Same strip and scale as fontArcade4x; only the third argument differs, 16 instead of 4.
    fontArcade4xWide = CreateBmpFont(animFontsArcade, 4, 16);
    // The loop below locks frames 0 to 9, so this frame count and the loop bound must change
    // together; the handle is then centred by an explicit call.
    imgStatic = ImgCreate(270, 220, 10, IMG_DYNAMIC);
    ImgCenterHandle(imgStatic);
    // Each frame is locked, written pixel by pixel and unlocked before the next one is locked.
    for (int f = 0; f < 10; ++f) {
        auto pixels = ImgLock(imgStatic, f);
        for (unsigned& p : pixels->argb) {
            // Red, green and blue get the same byte and alpha is full, so every pixel is an opaque
            // grey: a draw of 12 gives c = 120 and the pixel 0xFF787878. Even a draw of 20 gives
            // only 200, which fits one byte, so no channel spills into the next.
            unsigned c = unsigned(10 * RandInt(5, 20));
            p = 0xFF000000u | (c << 16) | (c << 8) | c;
        }
        // Unlocked after the write, pairing with the lock above before the next frame is touched.
        ImgUnlock(imgStatic, f);
    }
}

}  // namespace

// Fills the globals above from the loader; until it has run they hold no media, and
// DrawSelectArrow draws nothing while its arrow is still unloaded.
void LoadSharedMedia() {
    // 1. Fonts.
    fontBauhs46Bold = loader->LoadImageFont1("bauhs93.ttf", 46, 1);
    // Loaded before any picture, so these five do not depend on the auto-centre mode set below.
    fontBauhs16 = loader->LoadImageFont1("bauhs93.ttf", 16, 0);
    fontBauhs24 = loader->LoadImageFont1("bauhs93.ttf", 24, 0);
    fontTahoma20 = loader->LoadImageFont1("tahoma.ttf", 20, 0);
    fontBauhs26 = loader->LoadImageFont1("bauhs93.ttf", 26, 0);
    // 2. Monitor, common and minigame pictures, centred.
    ImgSetAutoCenter(true);
    // Auto-centring was just switched on, so each picture from here to step 5 is centred as it
    // loads.
    imgMonitorMonitorQuad = loader->LoadImage1("monitor/monitor_quad.png", 0, 0);
    imgMonitorBezelInner = loader->LoadImage1("monitor/bezel_inner.png", 0, 0);
    imgMonitorBezelMid = loader->LoadImage1("monitor/bezel_mid.png", 0, 0);
    imgMonitorBezelOuter = loader->LoadImage1("monitor/bezel_outer.png", 0, 0);
    imgMonitorScanline = loader->LoadImage1("monitor/scanline.png", 0, 0);
    imgMonitorMonitorGlowQuad = loader->LoadImage1("monitor/monitor_glow_quad.png", 0, 0);
    imgCommonPixel = loader->LoadImage1("common/pixel.png", 0, 0);
    imgCommonSelectArrow = loader->LoadImage1("common/select_arrow.png", 0, 0);
    imgCommonLifeMarker = loader->LoadImage1("common/life_marker.png", 0, 0);
    imgCommonVrsScreen = loader->LoadImage1("common/vrs_screen.png", 0, 0);
    imgMinigameTrophy = loader->LoadImage1("minigame/trophy.png", 0, 0);
    imgMinigameCage = loader->LoadImage1("minigame/cage.png", 0, 0);
    imgMinigameChickPoint = loader->LoadImage1("minigame/chick_point.png", 0, 0);
    imgMinigameFlare = loader->LoadImage1("minigame/flare.png", 2, 0);
    // 3. Minigame strips; the chick marker stands on the middle of its bottom edge.
    animMinigamePelloxTransition = loader->LoadAnimImage1("minigame/pellox_transition.png", 128, 128, 0, 5, 0);
    animMinigameExplosion8 = loader->LoadAnimImage1("minigame/explosion8.png", 8, 8, 0, 2, 0);
    animMinigameExplosion12 = loader->LoadAnimImage1("minigame/explosion12.png", 12, 12, 0, 2, 0);
    animMinigameExplosion16 = loader->LoadAnimImage1("minigame/explosion16.png", 16, 16, 0, 2, 0);
    // Set after loading, this replaces the auto-centred handle: x is half the width rounded down
    // and y is the full height, so a 9 by 14 marker stands on (4, 14), the middle of its bottom
    // edge.
    ImgSetHandle(imgMinigameChickPoint, std::floor(float(ImgWidth(imgMinigameChickPoint)) / 2), float(ImgHeight(imgMinigameChickPoint)));
    // 4. Cabinet parts.
    imgCabinetBackboard = loader->LoadImage1("cabinet/backboard.png", 0, 0);
    // Cabinet parts still load with auto-centring on, so each is centred on its own middle.
    imgCabinetCoinbox = loader->LoadImage1("cabinet/coinbox.png", 0, 0);
    imgCabinetCabinetClean = loader->LoadImage1("cabinet/cabinet_clean.png", 0, 0);
    imgCabinetMonitorBezel = loader->LoadImage1("cabinet/monitor_bezel.png", 0, 0);
    imgCabinetOuterBezel = loader->LoadImage1("cabinet/outer_bezel.png", 0, 0);
    imgCabinetScreenSmooth = loader->LoadImage1("cabinet/screen_smooth.png", 0, 0);
    imgCabinetMarqueeGlow = loader->LoadImage1("cabinet/marquee_glow.png", 0, 0);
    imgCabinetCompleted = loader->LoadImage1("cabinet/completed.png", 0, 0);
    // Loads the same file as imgCabinetCompleted into a second global.
    imgCabinetCompletedB = loader->LoadImage1("cabinet/completed.png", 0, 0);
    imgCabinetMonitorGlare = loader->LoadImage1("cabinet/monitor_glare.png", 4, 0);
    // 5. Cabinet controls and the bitmap font strips.
    animCabinetControls = loader->LoadAnimImage1("cabinet/controls.png", 62, 26, 0, 3, 0);
    // The arcade strip, loaded here because step 6 builds nine of the ten bitmap fonts from it.
    animFontsArcade = loader->LoadAnimImage1("fonts/arcade.png", 8, 8, 0, 50, 0);
    // The bonus strip that fontBonusDigits is built from in step 6.
    animFontsBonus = loader->LoadAnimImage1("fonts/bonus.png", 4, 8, 0, 10, 0);
    // 6. The bitmap fonts and the static noise (no steps).
    CreateBitmapFontsAndStatic();
    // 7. Pictures placed by their top-left corner.
    ImgSetAutoCenter(false);
    // Auto-centring has just been switched off, so these two keep their top-left handle.
    imgMinigameCounterPoint = loader->LoadImage1("minigame/counter_point.png", 0, 0);
    imgMonitorDecoration = loader->LoadImage1("monitor/decoration.png", 0, 0);
    // 8. Sounds.
    sndArcadeZilch = loader->LoadSound1("arcade/zilch", 0);
    // The crowd sounds go through LoadIncSound1; the mumble is the only one passing 1 as its last
    // argument.
    sndCrowdOoh = loader->LoadIncSound1("ending/crowd/crowd_ooh", 0);
    sndCrowdClappingShort = loader->LoadIncSound1("ending/crowd/crowd_clapping_short", 0);
    sndCrowdCheer = loader->LoadIncSound1("ending/crowd/crowd_cheer", 0);
    sndCrowdOh = loader->LoadIncSound1("ending/crowd/crowd_oh", 0);
    sndCrowdClapping = loader->LoadIncSound1("ending/crowd/crowd_clapping", 0);
    sndCrowdMumble = loader->LoadIncSound1("ending/crowd/crowd_mumble", 1);
    sndMinigameDerez = loader->LoadSound1("minigame/derez", 0);
    sndMinigameTreasure = loader->LoadSound1("minigame/treasure", 0);
    sndMinigameComplete = loader->LoadSound1("minigame/complete", 0);
    sndMinigameLevelComplete = loader->LoadSound1("minigame/level_complete", 0);
    sndMinigamePerfect = loader->LoadSound1("minigame/perfect", 0);
    sndMinigamePerfectDouble = loader->LoadSound1("minigame/perfect_double", 0);
    sndMinigamePerfectTriple = loader->LoadSound1("minigame/perfect_triple", 0);
    sndMinigameVrsExplode = loader->LoadSound1("minigame/vrs_explode", 0);
    sndMinigameExplode = loader->LoadSound1("minigame/explode", 0);
    sndMinigameBonus = loader->LoadSound1("minigame/bonus", 0);
    sndMinigameCounter = loader->LoadSound1("minigame/counter", 0);
    sndMinigameEpilogue = loader->LoadSound1("minigame/epilogue", 0);
    sndMinigamePreexplode = loader->LoadSound1("minigame/preexplode", 0);
    // Loaded before the white-noise channel below, which starts playing it in the same step.
    sndMinigameWhiteNoise = loader->LoadSound1("minigame/white_noise", 1);
    sndMinigameLose = loader->LoadSound1("minigame/lose", 0);
    sndMinigameBonusSet = loader->LoadSound1("minigame/bonus_set", 0);
    sndMinigameBonusSetLast = loader->LoadSound1("minigame/bonus_set_last", 0);
    sndMinigameLevelUp = loader->LoadSound1("minigame/level_up", 0);
    sndArcadeEmerge = loader->LoadSound1("arcade/emerge", 0);
    sndMinigameTextClutter = loader->LoadSound1("minigame/text_clutter", 0);
    sndMinigameLostMultiplier = loader->LoadSound1("minigame/lost_multiplier", 0);
    sndMinigameGameComplete = loader->LoadSound1("minigame/game_complete", 0);
    bossRumbleChannel = loader->LoadSoundLoop1("minigame/boss_rumble");
    typewriterChannel = loader->LoadSoundLoop1("minigame/typewriter");
    sndCommonHelp = loader->LoadSound1("common/help", 0);
    sndCommonLastlife = loader->LoadSound1("common/lastlife", 0);
    sndCommonClick = loader->LoadSound1("common/click", 0);
    sndMenuMenumove = loader->LoadSound1("menu/menumove", 0);
    sndMenuMenuhit = loader->LoadSound1("menu/menuhit", 0);
    // The channel is allocated, set to half volume, started on the white-noise sound and paused at
    // once, so it holds that sound in a paused state from start-up; the four calls keep this
    // order.
    whiteNoiseChannel = SndAllocChannel();
    SndSetVolume(whiteNoiseChannel, 0.5f);
    SndPlay(sndMinigameWhiteNoise, whiteNoiseChannel);
    SndPauseChannel(whiteNoiseChannel);
    // 9. The chick's and the virus's voices.
    sndChickToken[0] = loader->LoadSound1("ending/chick/good_luck", 0);
    // The two token lines fill sndChickToken exactly, indices 0 and 1.
    sndChickToken[1] = loader->LoadSound1("ending/chick/be_careful", 0);
    // Five point lines for the five slots of sndChickPoint, indices 0 to 4.
    sndChickPoint[0] = loader->LoadSound1("ending/chick/go_that_way", 0);
    sndChickPoint[1] = loader->LoadSound1("ending/chick/look_out", 0);
    sndChickPoint[2] = loader->LoadSound1("ending/chick/over_there", 0);
    sndChickPoint[3] = loader->LoadSound1("ending/chick/shoot_that", 0);
    sndChickPoint[4] = loader->LoadSound1("ending/chick/what_is_that", 0);
    // Two death lines and, below, three taunt lines, matching the sizes of sndVirusDeath and
    // sndVirusTaunt.
    sndVirusDeath[0] = loader->LoadSound1("vrs/does_not_compute1b", 0);
    sndVirusDeath[1] = loader->LoadSound1("vrs/overload_error1b", 0);
    sndVirusTaunt[0] = loader->LoadSound1("vrs/you_cannot_win1", 0);
    sndVirusTaunt[1] = loader->LoadSound1("vrs/foolish_human1b", 0);
    sndVirusTaunt[2] = loader->LoadSound1("vrs/ive_got_you_now1b", 0);
    sndVrsHa1 = loader->LoadSound1("vrs/ha1", 0);
    // 10. The arcade floor; door, signs and spotlight hang from the middle of their top edge.
    imgArcadeShim = loader->LoadImage1("arcade/shim.png", 0, 0);
    // Auto-centring is still off from step 7, so these floor pictures keep their top-left handle.
    imgArcadeFloor3 = loader->LoadImage1("arcade/floor3.png", 0, 0);
    imgArcadeClutter = loader->LoadImage1("arcade/clutter.png", 0, 0);
    imgArcadeWall = loader->LoadImage1("arcade/wall.png", 4, 0);
    imgArcadeCrowd = loader->LoadImage1("arcade/crowd.png", 0, 0);
    imgArcadeBkgBottom = loader->LoadImage1("arcade/bkg_bottom.png", 0, 0);
    // Loaded with its top-left handle, then moved by HangFromTopMiddle on the next line, which
    // needs the loaded width.
    animArcadeDoor = loader->LoadAnimImage1("arcade/door.png", 120, 362, 0, 2, 0);
    HangFromTopMiddle(animArcadeDoor);
    // Each sign and the spotlight is loaded and hung in turn, the call following its own load.
    imgArcadeSignDareviZuvuzo = loader->LoadImage1("arcade/sign_darevi_zuvuzo.png", 2, 0);
    HangFromTopMiddle(imgArcadeSignDareviZuvuzo);
    imgArcadeSignRow2 = loader->LoadImage1("arcade/sign_row2.png", 0, 0);
    HangFromTopMiddle(imgArcadeSignRow2);
    imgArcadeBossSpotlight = loader->LoadImage1("arcade/boss_spotlight.png", 0, 0);
    HangFromTopMiddle(imgArcadeBossSpotlight);
    // Not hung: the shade keeps the top-left handle of this block.
    imgArcadeBossBkgShade = loader->LoadImage1("arcade/boss_bkg_shade.png", 0, 0);
    // 11. Menus, intro and the floor's HUD, centred.
    ImgSetAutoCenter(true);
    // Auto-centring is back on from here to the end of step 11, so these strips and pictures are
    // centred as they load.
    animMenuGoodbye = loader->LoadAnimImage1("menu/goodbye.png", 32, 24, 0, 2, 0);
    animMenuMarqueeOther = loader->LoadAnimImage1("menu/marquee_other.png", 100, 30, 0, 6, 2);
    animMenuMainMenu = loader->LoadAnimImage1("menu/main_menu.png", 16, 16, 0, 7, 0);
    animMenuFire = loader->LoadAnimImage1("menu/fire.png", 10, 10, 0, 2, 0);
    imgCommonAwardQuestion = loader->LoadImage1("common/award_question.png", 0, 0);
    animCommonCabinetDiagram = loader->LoadAnimImage1("common/cabinet_diagram.png", 22, 32, 0, 5, 0);
    imgIntroGribble = loader->LoadImage1("intro/gribble.png", 0, 0);
    imgIntroVontaroLogo = loader->LoadImage1("intro/vontaro_logo.png", 0, 0);
    // The same file as imgIntroVontaroLogo, loaded again into its own global with 6 as the second
    // argument instead of 0.
    imgIntroVontaroLogoB = loader->LoadImage1("intro/vontaro_logo.png", 6, 0);
    imgIntroLogo = loader->LoadImage1("intro/logo.png", 0, 0);
    imgIntroLogoClean = loader->LoadImage1("intro/logo_clean.png", 0, 0);
    imgIntroScanlineSplash = loader->LoadImage1("intro/scanline_splash.png", 0, 0);
    // The ball also passes 6 as its second argument, where its intro neighbours pass 0.
    imgIntroBall = loader->LoadImage1("intro/ball.png", 6, 0);
    animIntroPelloxIntro = loader->LoadAnimImage1("intro/pellox_intro.png", 128, 128, 0, 3, 0);
    imgArcadeBossSpotlightFloor = loader->LoadImage1("arcade/boss_spotlight_floor.png", 0, 0);
    imgArcadeBossSignLeft = loader->LoadImage1("arcade/boss_sign_left.png", 0, 0);
    imgArcadeBossSignRight = loader->LoadImage1("arcade/boss_sign_right.png", 0, 0);
    imgArcadeCabinetBkg = loader->LoadImage1("arcade/cabinet_bkg.png", 0, 0);
    imgArcadeTokenSmall = loader->LoadImage1("arcade/token_small.png", 0, 0);
    imgArcadeTokenSelectArrow = loader->LoadImage1("arcade/token_select_arrow.png", 0, 0);
    imgArcadeVrs = loader->LoadImage1("arcade/vrs.png", 0, 0);
    imgArcadeDollar = loader->LoadImage1("arcade/dollar.png", 0, 0);
    imgArcadeHalo = loader->LoadImage1("arcade/halo.png", 0, 0);
    imgArcadeGlow = loader->LoadImage1("arcade/glow.png", 0, 0);
    imgArcadeHudPixel = loader->LoadImage1("arcade/hud_pixel.png", 0, 0);
    imgArcadeRowFrame = loader->LoadImage1("arcade/row_frame.png", 0, 0);
    imgArcadeConnector = loader->LoadImage1("arcade/connector.png", 0, 0);
    imgArcadeChickHand = loader->LoadImage1("arcade/chick_hand.png", 0, 0);
    imgArcadeCheckeredFlag = loader->LoadImage1("arcade/checkered_flag.png", 0, 0);
    animArcadeEsc = loader->LoadAnimImage1("arcade/esc.png", 32, 32, 0, 2, 0);
    animArcadeBossBorder = loader->LoadAnimImage1("arcade/boss_border.png", 80, 80, 0, 2, 0);
    animArcadeToken = loader->LoadAnimImage1("arcade/token.png", 66, 66, 0, 10, 0);
    // The larger strips of the floor load in the same centred block as the small ones.
    animArcadePellox = loader->LoadAnimImage1("arcade/pellox.png", 320, 320, 0, 21, 0);
    animArcadeTransitionArrow = loader->LoadAnimImage1("arcade/transition_arrow.png", 30, 60, 0, 2, 0);
    animArcadeTokenArrow = loader->LoadAnimImage1("arcade/token_arrow.png", 48, 48, 0, 2, 0);
    animArcadeTokenArrowSm = loader->LoadAnimImage1("arcade/token_arrow_sm.png", 24, 24, 0, 2, 0);
    animArcadeVrsArrow = loader->LoadAnimImage1("arcade/vrs_arrow.png", 48, 48, 0, 2, 0);
    animArcadeNpc = loader->LoadAnimImage1("arcade/npc.png", 320, 320, 0, 9, 0);
    animArcadeChick = loader->LoadAnimImage1("arcade/chick.png", 130, 260, 0, 2, 0);
    animArcadeStatic = loader->LoadAnimImage1("arcade/static.png", 20, 56, 0, 25, 0);
    // 12. Floor sounds.
    ImgSetAutoCenter(false);
    // Auto-centring was switched off just before, and nothing later switches it on, so
    // LoadSharedMedia ends with it off.
    GfxClear();
    // A looping channel from the same click file that sndCommonClick loads in step 8.
    scoreCountChannel = loader->LoadSoundLoop1("common/click");
    sndArcadeTokenReserve = loader->LoadSound1("arcade/token_reserve", 0);
    sndArcadeInsertCoin = loader->LoadSound1("arcade/insert_coin", 0);
    sndArcadeTokensReturn = loader->LoadSound1("arcade/tokens_return", 0);
    sndArcadeBillFeed = loader->LoadSound1("arcade/bill_feed", 0);
    sndArcadeVrsMove = loader->LoadSound1("arcade/vrs_move", 0);
    sndArcadeKnuckles = loader->LoadSound1("arcade/knuckles", 0);
    sndArcadeEnterWarp = loader->LoadSound1("arcade/enter_warp", 0);
    sndMenuDescending = loader->LoadSound1("menu/descending", 0);
    sndMenuStart = loader->LoadSound1("menu/start", 0);
    sndArcadeFinishLine = loader->LoadSound1("arcade/finish_line", 0);
    // The floor's ambient loop, set as a channel like scoreCountChannel.
    ambientChannel = loader->LoadSoundLoop1("arcade/ambient1");
    sndMenuGribbleBounce = loader->LoadSound1("menu/gribble_bounce", 0);
    sndMenuHitvrs = loader->LoadSound1("menu/hitvrs", 0);
    // Filled from index 1 so each index matches its file number; index 0 of sndCabinetInsert gets
    // nothing here.
    sndCabinetInsert[1] = loader->LoadSound1("arcade/insert1", 0);
    sndCabinetInsert[2] = loader->LoadSound1("arcade/insert2", 0);
    sndCabinetInsert[3] = loader->LoadSound1("arcade/insert3", 0);
    sndCabinetInsert[4] = loader->LoadSound1("arcade/insert4", 0);
    sndCabinetInsert[5] = loader->LoadSound1("arcade/insert5", 0);
    // 13. The rest of the TrueType sizes.
    fontBauhs12 = loader->LoadImageFont1("bauhs93.ttf", 12, 0);
    fontBauhs36 = loader->LoadImageFont1("bauhs93.ttf", 36, 0);
    fontBauhs20 = loader->LoadImageFont1("bauhs93.ttf", 20, 0);
    fontBauhs16B = loader->LoadImageFont1("bauhs93.ttf", 16, 0);
    fontBauhs42 = loader->LoadImageFont1("bauhs93.ttf", 42, 0);
    fontBauhs34 = loader->LoadImageFont1("bauhs93.ttf", 34, 0);
    // Passes 1 as its last argument, as fontBauhs46Bold does in step 1 and fontBauhs160Bold does
    // below; the plain sizes all pass 0.
    fontBauhs42Bold = loader->LoadImageFont1("bauhs93.ttf", 42, 1);
    fontBauhs56 = loader->LoadImageFont1("bauhs93.ttf", 56, 0);
    fontBauhs20B = loader->LoadImageFont1("bauhs93.ttf", 20, 0);
    // The largest size loaded, with 1 as its last argument like the other Bold names.
    fontBauhs160Bold = loader->LoadImageFont1("bauhs93.ttf", 160, 1);
    fontBauhs48 = loader->LoadImageFont1("bauhs93.ttf", 48, 0);
    fontBauhs56B = loader->LoadImageFont1("bauhs93.ttf", 56, 0);
    fontBauhs18 = loader->LoadImageFont1("bauhs93.ttf", 18, 0);
    fontBauhs18B = loader->LoadImageFont1("bauhs93.ttf", 18, 0);
    fontBauhs44 = loader->LoadImageFont1("bauhs93.ttf", 44, 0);
    fontBauhs44B = loader->LoadImageFont1("bauhs93.ttf", 44, 0);
    fontBauhs28 = loader->LoadImageFont1("bauhs93.ttf", 28, 0);
    fontBauhs21 = loader->LoadImageFont1("bauhs93.ttf", 21, 0);
    fontBauhs48B = loader->LoadImageFont1("bauhs93.ttf", 48, 0);
    // The last load of the function; after it, every global declared above that LoadSharedMedia
    // assigns has been set.
    fontBauhs32 = loader->LoadImageFont1("bauhs93.ttf", 32, 0);
}

/*
 * Holds the global front-end object and TTop's control of the music and the ambient sound.
 * musicSound is the track NewTrack opened, and musicChannel is the one StartMusic played; most
 * calls do nothing while musicChannel is null. musicIsStopped marks a pause made here and stops
 * UpdateMusic from restarting a track that ended. musicFadeTimer and doFadeMusicIn drive the fades
 * that UpdateMusic advances once a frame. InitArcades builds the arcades from the table and loads
 * each new minigame's marquee.
 */
#include "arcade/frontend/top.hpp"

#include <algorithm>
#include <stdexcept>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/startup/program.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/trace.hpp"
#include "platform/music.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"

std::shared_ptr<TTop> top;
std::shared_ptr<TMusicStream> musicChannel;
std::shared_ptr<TMusicStream> musicSound;

int TTop::Init() {
    splashMonitor = CreateSplashMonitor();
    isActiveWindow = 1;
    musicIsStopped = 1;
    // 0 or 1; combined with numGamesPlayed it picks which of two tracks opens the in-game
    // playlist.
    musicTrackOffset = RandInt(0, 1);
    return ReadTrackList();
}

int TTop::ReadTrackList() { return 0; }

// fmodSystem's state is asked only once a track has been started.
int TTop::MusicIsPlaying() { return musicChannel && fmodSystem.IsPlaying() && !fmodSystem.IsPaused() ? 1 : 0; }

int TTop::UpdateMusic() {
    // With no profile or with the music muted, nothing advances, not even a fade.
    if (!musicChannel || !profile || profile->musicVolume <= 0) return 0;
    if (!MusicIsPlaying()) {
        if (musicIsStopped || lockMusicLoop) return 0;
        // The track ended: the playlist moves on, the other tracks start again.
        if (musicIsInGame && !musicFadeTimer->isOn()) NextIngameTrack();
        return StartMusic();
    }
    if (!musicFadeTimer->isOn()) return 0;
    // A fade in raises the factor with the timer's progress; a fade out lowers it.
    UpdateMusicVolume(doFadeMusicIn ? musicFadeTimer->Progress() : musicFadeTimer->InvProgress());
    // A faded-out track ends paused and marked stopped; a fade in ends at full volume.
    if (musicFadeTimer->isTriggered() && !doFadeMusicIn) PauseMusic();
    return 0;
}

int TTop::NewTrack(const std::string& name, int inGame) {
    musicIsInGame = inGame;
    // The current channel stops before the new stream replaces musicSound.
    if (musicChannel) fmodSystem.Stop();
    currentTrackName = name;
    musicSound = fmodSystem.CreateStream(musicDir + "/" + name);
    if (!musicSound) throw std::runtime_error("Can't load track " + name);
    return UpdateMusicVolume(1);
}

int TTop::NextIngameTrack() {
    ingameTrackNum += 1;
    return SetIngameTrack();
}

int TTop::FirstIngameTrack() {
    ingameTrackNum = 0;
    return SetIngameTrack();
}

int TTop::SetIngameTrack() {
    // Odd track numbers play ingame2; even ones choose by games played plus offset: with offset 1
    // and no games played, track 0 is ingame3 and track 1 is ingame2.
    std::string name = "tovrin_ingame2.ogg";
    if (ingameTrackNum % 2 == 0) name = (numGamesPlayed + musicTrackOffset) % 2 == 0 ? "tovrin_ingame1.ogg" : "tovrin_ingame3.ogg";
    // During a fade the track number still moves, but no track opens.
    if (!musicFadeTimer->isOn()) NewTrack(name, 1);
    return 0;
}

int TTop::StartMusic() {
    // Cancels any fade, so the track starts at the full factor.
    doFadeMusicIn = 0;
    musicFadeTimer->Stop();
    musicIsStopped = 0;
    if (!musicSound) return 0;
    fmodSystem.Play(musicSound);
    musicChannel = musicSound;
    return UpdateMusicVolume(1);
}

int TTop::FadeMusic(int ms) {
    musicFadeTimer->Stop();
    // Stopped music gets no fade; the timer stays stopped.
    if (!musicIsStopped) {
        doFadeMusicIn = 0;
        musicFadeTimer->Start(ms);
    }
    return 0;
}

int TTop::FadeMusicIn(int ms) {
    musicFadeTimer->Stop();
    ResumeMusic();
    doFadeMusicIn = 1;
    // The volume is set to 0 before the timer starts, so the resumed track does not play loudly
    // before the fade's first update.
    UpdateMusicVolume(0);
    musicFadeTimer->Start(ms);
    return 0;
}

float TTop::GetMixVolume() {
    if (currentTrackName == "ormund_boss.ogg") return 0.9f;
    if (currentTrackName == "tovrin_intro.ogg") return 0.4f;
    return 0.32f;
}

int TTop::UpdateMusicVolume(float factor) {
    if (!musicChannel) return 0;
    float musicVolume = profile ? profile->musicVolume : 0;
    // Muted music is paused, which also sets musicIsStopped, and the volume is set to 0.
    if (musicVolume == 0) {
        PauseMusic();
        fmodSystem.SetVolume(musicVolume * GetMixVolume());
        return 0;
    }
    // A nonzero volume resumes music that was paused here, so raising the volume in the options
    // restarts it.
    if (musicIsStopped == 1) {
        musicIsStopped = 0;
        ResumeMusic();
    }
    fmodSystem.SetVolume(musicVolume * GetMixVolume() * factor);
    return 0;
}

// Pausing and stopping are the same here: the channel is paused, not rewound.
int TTop::PauseMusic() { return StopMusic(); }

int TTop::StopMusic() {
    musicFadeTimer->Stop();
    if (musicChannel) fmodSystem.SetPaused(true);
    musicIsStopped = 1;
    return 0;
}

int TTop::ResumeMusic() {
    // Muted music stays paused here, but it is no longer marked stopped.
    if (musicChannel && profile && profile->musicVolume > 0) fmodSystem.SetPaused(false);
    musicIsStopped = 0;
    return 0;
}

int TTop::AmbientSoundVolume(float v) {
    // The effects volume counts as 0 without a profile.
    SndSetVolume(ambientChannel, v * 0.18f * (profile ? profile->fxVolume : 0));
    return 0;
}

int TTop::ResumeAmbientSound() {
    SndResumeChannel(ambientChannel);
    return AmbientSoundVolume(1);
}

int TTop::PauseAmbientSound() {
    SndPauseChannel(ambientChannel);
    return 0;
}

int TTop::InitArcades(const TArcadeTable& table) {
    loader->Absolute(1);
    size_t next = 0;
    // Table names are taken in order, up to kArcadeGames per arcade, and the last name of each
    // arcade goes to allBosses.
    for (int i = 1; i <= kArcadeCount; ++i) {
        Trace("InitArcades arcade " + std::to_string(i));
        auto arcade = std::make_shared<TArcade>();
        arcade->id = "ARCADE" + std::to_string(i);
        arcade->shortID = "0" + std::to_string(i);
        for (int j = 0; j < kArcadeGames && next < table.size(); ++j) {
            const std::string& id = table[next++];
            // A minigame seen before keeps its marquee and is not listed again, so allGames and
            // allBosses hold no repeats, while each arcade still lists it.
            if (!imgArcadeMarquee.count(id)) {
                TImagePtr marquee = loader->LoadImage1("game/arcades/minigames/" + id + "/marquee.png", 2, 0);
                ImgCenterHandle(marquee);
                imgArcadeMarquee[id] = marquee;
                (j == kArcadeGames - 1 ? allBosses : allGames).push_back(id);
            }
            arcade->minigames.push_back(id);
        }
        arcades.push_back(arcade);
    }
    // Only allGames is sorted, and the grid is sized by its count.
    std::sort(allGames.begin(), allGames.end());
    grid1Dollar = CreateGrid(int(allGames.size()), 4);
    loader->Absolute(0);
    return 0;
}

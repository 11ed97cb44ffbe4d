#include "arcade/frontend/top.hpp"

#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "platform/music.hpp"
#include "platform/sound.hpp"

std::shared_ptr<TTop> top;
std::shared_ptr<TMusicStream> musicChannel;

int TTop::MusicIsPlaying() { return musicChannel && fmodSystem.IsPlaying() && !fmodSystem.IsPaused() ? 1 : 0; }

int TTop::FadeMusic(int ms) {
    musicFadeTimer->Stop();
    if (!musicIsStopped) {
        doFadeMusicIn = 0;
        musicFadeTimer->Start(ms);
    }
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
    if (musicVolume == 0) {
        PauseMusic();
        fmodSystem.SetVolume(musicVolume * GetMixVolume());
        return 0;
    }
    if (musicIsStopped == 1) {
        musicIsStopped = 0;
        ResumeMusic();
    }
    fmodSystem.SetVolume(musicVolume * GetMixVolume() * factor);
    return 0;
}

int TTop::PauseMusic() { return StopMusic(); }

int TTop::StopMusic() {
    musicFadeTimer->Stop();
    if (musicChannel) fmodSystem.SetPaused(true);
    musicIsStopped = 1;
    return 0;
}

int TTop::ResumeMusic() {
    if (musicChannel && profile && profile->musicVolume > 0) fmodSystem.SetPaused(false);
    musicIsStopped = 0;
    return 0;
}

int TTop::AmbientSoundVolume(float v) {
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
